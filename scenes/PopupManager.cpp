#include "scenes/PopupManager.h"
#include "scenes/PopupSafeFit.h"

#include <algorithm>

#include "board/StageManager.h"
#include "blocks/BlockManager.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "foundation/PlayerData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/BackKeyPanel.h"
#include "scenes/ChangeProgressScene.h"
#include "scenes/ContinueOfferTaker.h"
#include "scenes/LoadingImageManager.h"
#include "scenes/NotchHighlight.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupList.h"
#include "scenes/PopupLoadingTutorial.h"
#include "scenes/PopupSetting.h"
#include "scenes/UserGold.h"

namespace scenes {

namespace {
engine::Handle<PopupManager> current;
constexpr float kBackKeyRepeat = 0.5f;
}  // namespace

PopupManager* PopupManager::instance() { return current.Get(); }

void PopupManager::Awake() { current = this; }

void PopupManager::OnDestroy() {
  if (current.Refers(this)) current.Reset();
}

void PopupManager::Start() {
  if (LoadingImageManager::CallLoadingPopup) CallLoadingTutorialPop();
  for (UserGold* gold : engine::Runtime::Get().FindObjectsOfType<UserGold>()) GoldAdd(gold);
  if (blocks::BlockManager::GetInstance())
    if (auto* player = foundation::PlayerData::GetInstance())
      _isFirst = player->PresentLevel() + 1 == board::StageManager::StageNumber;
}

void PopupManager::Update() {
  BackKeyDelay -= engine::Runtime::Get().deltaTime;
  if (BackKeyDelay <= 0 && !_isStageClear && engine::Input::GetKey(engine::Key::Escape)) {
    OnBackKey();
    BackKeyDelay = kBackKeyRepeat;
  }
}

std::vector<engine::GameObject*> PopupManager::Stack() const {
  std::vector<engine::GameObject*> out;
  for (const auto& child : gameObject().children())
    if (!child->IsDestroyPending()) out.push_back(child.get());
  return out;
}

engine::GameObject* PopupManager::Top() const {
  auto stack = Stack();
  return stack.empty() ? nullptr : stack.back();
}

std::vector<engine::GameObject*> PopupManager::Notices() const {
  std::vector<engine::GameObject*> out;
  for (const auto& h : notices_)
    if (engine::GameObject* g = h.Get()) out.push_back(g);
  return out;
}

engine::GameObject* PopupManager::OpenUnder(const std::string& field, engine::GameObject* parent) {
  auto* list = PopupList::GetInstance();
  engine::PrefabRef prefab = list ? list->Get(field) : nullptr;
  if (!prefab) {
    engine::Log::Warning("PopupManager: the scene's popup table has no template '", field, "'; nothing opens");
    return nullptr;
  }
  engine::GameObject* popup = engine::GameObject::Instantiate(prefab, parent);
  // Under a notch the popup's frame comes in to the safe area, shrunk when it would not fit.
  PopupSafeFit::Attach(popup);
  return popup;
}

engine::GameObject* PopupManager::NoticeLayer() {
  if (engine::GameObject* layer = noticeLayer_.Get()) return layer;
  engine::GameObject* layer = engine::GameObject::Create("NoticeCanvas");
  engine::ui::EnsureRect(*layer).Stretch();
  const engine::ui::Canvas* own = gameObject().GetComponent<engine::ui::Canvas>();
  layer->AddComponent<engine::ui::Canvas>()->sortingOrder = own ? own->sortingOrder - 1 : 0;
  noticeLayer_ = layer;
  return layer;
}

engine::GameObject* PopupManager::Open(const std::string& field) { return OpenUnder(field, &gameObject()); }

bool PopupManager::Pass(engine::GameObject* popup, PopupCalls::Name call, const std::vector<engine::MessageArg>& args) {
  if (!popup) return false;
  if (auto* p = popup->GetComponent<PopupSetting>()) return p->Receive(call, args);
  bool taken = false;
  const std::string name(call);
  if (args.size() == 1) {
    if (auto* i = std::get_if<int>(&args[0])) taken = popup->SendMessage(name, *i);
    else if (auto* f = std::get_if<float>(&args[0])) taken = popup->SendMessage(name, *f);
    else if (auto* s = std::get_if<std::string>(&args[0])) taken = popup->SendMessage(name, *s);
  } else if (args.empty()) {
    taken = popup->SendMessage(name);
  }
  if (!taken) PopupCalls::Refused(engine::Log::Join("popup '", popup->name(), "' does not take '", name, "'"));
  return taken;
}

void PopupManager::CloseAll() {
  auto stack = Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (auto* p = (*it)->GetComponent<PopupSetting>()) p->OffPopupSetting();
}

bool PopupManager::HasChildOfClass(const std::string& className) const { return !StackPopupsOfClass(className).empty(); }

std::vector<PopupSetting*> PopupManager::StackPopupsOfClass(const std::string& className) const {
  std::vector<PopupSetting*> out;
  auto stack = Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (auto* p = (*it)->GetComponent<PopupSetting>(); p && p->ClassName() == className) out.push_back(p);
  return out;
}

void PopupManager::InputStageNumber(int num) {
  engine::CrashLog::Write(": Stage number is " + std::to_string(num));
  board::StageManager::StageNumber = num;
}

void PopupManager::UnLockTouch() {
  for (PopupSetting* p : StackPopupsOfClass("CongratulationClearPopup")) p->OffPopupSetting();
  _isStageClear = false;
}

void PopupManager::RewardContinueStage() {
  auto stack = Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (auto* p = (*it)->GetComponent<PopupSetting>())
      if (auto* offer = dynamic_cast<ContinueOfferTaker*>(p)) {
        offer->GrantContinueByAd();
        p->OffPopupSetting();
      }
}

void PopupManager::DeleteExceptionPopup() {
  auto stack = Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    engine::GameObject* child = *it;
    // The coin-gain popup has no popup class of its own but is no overlay either.
    if (child->GetComponent<PopupSetting>() || child->name() == "GetCoin") continue;
    engine::GameObject::Destroy(child);
  }
}

void PopupManager::OnBackKey() {
  if (auto* stage = board::StageManager::GetInstance(); stage && stage->IsTutorialActive()) {
    stage->TutorialEnd();
    return;
  }
  DeleteExceptionPopup();
  if (_isStageClear || IsItemAnimation) return;
  // The coin-gain popup only shows a count; the back key goes to the popup below it.
  auto stack = Stack();
  while (!stack.empty() && stack.back()->name() == "GetCoin") stack.pop_back();
  if (!stack.empty()) {
    if (auto* p = stack.back()->GetComponent<PopupSetting>()) p->PressedBackKey();
    return;
  }
  if (scene == Scene::Load) return;
  if (scene == Scene::Main) {
    if (BackKeyPanel* panel = BackKeyPanel::Top()) {
      panel->Close();
      return;
    }
  }
  if (BackKeyPop.empty()) return;
  if (scene == Scene::Main) {
    OpeningPopupManager* opening = OpeningPopupManager::instance();
    if (opening && opening->Popup()) return;
  }
  Open(BackKeyPop);
}

void PopupManager::SetNotchHighlight(bool value) {
  notchCount = std::max(0, notchCount + (value ? 1 : -1));
  for (const auto& h : notchHighlights)
    if (NotchHighlight* n = h.Get()) n->SetPopupActive(notchCount > 0);
}

void PopupManager::GoldAdd(UserGold* gold) {
  if (!gold) return;
  for (const auto& h : golds_)
    if (h.Refers(gold)) return;
  golds_.emplace_back(gold);
}

void PopupManager::GoldRemove(UserGold* gold) {
  if (!gold) return;
  auto it = std::find_if(golds_.begin(), golds_.end(), [gold](const auto& h) { return h.Refers(gold); });
  if (it == golds_.end()) return;
  gold->StopCounting();
  golds_.erase(it);
}

void PopupManager::GoldRefresh() {
  for (const auto& h : golds_)
    if (UserGold* g = h.Get()) g->Goldsynchronization();
}

void PopupManager::GoldFix() {
  for (const auto& h : golds_)
    if (UserGold* g = h.Get()) g->GoldFixed();
}

void PopupManager::OnApplicationPause(bool paused) {
  if (paused || scene == Scene::Load) return;
  const bool adsTookIt = resumeAds && resumeAds(scene);
  if (scene == Scene::Main || adsTookIt) return;
  auto* stage = board::StageManager::GetInstance();
  if (BackKeyPop.empty() || Top() || !stage || stage->IsTutorialActive()) return;
  if (BackKeyPop == "Popup_GamePause") Open(BackKeyPop);
  else DeleteExceptionPopup();
}

void PopupManager::CallLoadingTutorialPop(const std::string& SceneName, int SceneImage) {
  engine::CrashLog::Write(": Scene name is " + SceneName);
  const int random = engine::Random::Range(0, 10);
  LoadingImageManager::LoadingImageNumber = SceneImage != 0 ? SceneImage : random;
  engine::GameObject* curtain = Open(PopupLoadingTutorial::kField);
  auto* c = curtain ? curtain->GetComponent<PopupLoadingTutorial>() : nullptr;
  if (!c) {
    // Without a curtain the change must still happen, or the player is stuck here.
    engine::Log::Warning("PopupManager: no loading curtain; changing to '", SceneName, "' without it");
    LoadingImageManager::CallLoadingPopup = false;
    ChangeProgressScene::changeSceneName = SceneName;
    engine::SceneManager::LoadScene(ChangeProgressScene::kProgressScene);
    return;
  }
  c->FadeIn(LoadingImageManager::SceneTransTime, LoadingImageManager::LoadingImageNumber, SceneName);
}

void PopupManager::CallLoadingTutorialPop() {
  engine::GameObject* curtain = Open(PopupLoadingTutorial::kField);
  if (auto* c = curtain ? curtain->GetComponent<PopupLoadingTutorial>() : nullptr)
    c->FadeOut(LoadingImageManager::SceneTransTime, LoadingImageManager::LoadingImageNumber);
  else LoadingImageManager::CallLoadingPopup = false;
}

}  // namespace scenes
