#include "scenes/OpeningPopupManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/PlayerData.h"
#include "foundation/TimeChecker.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupList.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupSafeFit.h"
#include "scenes/PopupSetting.h"

namespace scenes {

namespace {
engine::Handle<OpeningPopupManager> current;
// The host's repeat delay, also for the back key held over an opening popup.
constexpr float kBackKeyRepeat = 0.5f;
}  // namespace

OpeningPopupManager* OpeningPopupManager::instance() { return current.Get(); }

void OpeningPopupManager::Awake() {
  current = this;
  curDate = engine::Clock::Now();
}

void OpeningPopupManager::Start() { curDate = engine::Clock::Now(); }

void OpeningPopupManager::OnDestroy() {
  if (current.Refers(this)) current.Reset();
}

void OpeningPopupManager::Update() {
  backKeyDelay_ -= engine::Runtime::Get().deltaTime;
  engine::GameObject* shown = Popup();
  if (!shown || backKeyDelay_ > 0 || !engine::Input::GetKey(engine::Key::Escape)) return;
  backKeyDelay_ = kBackKeyRepeat;
  if (auto* p = shown->GetComponent<PopupSetting>()) p->PressedBackKey();
}

engine::GameObject* OpeningPopupManager::Show(const char* field) {
  auto* list = PopupList::GetInstance();
  engine::PrefabRef prefab = list ? list->Get(field) : nullptr;
  if (!prefab) {
    engine::Log::Info("OpeningPopupManager: no template '", field, "' in this scene; its step is skipped");
    return nullptr;
  }
  engine::GameObject* canvas = OpeningPopupCanvas.Get();
  engine::GameObject* popup = engine::GameObject::Instantiate(prefab, canvas ? canvas : &gameObject());
  // As the host's own popups: under a notch the frame comes in to the safe area (the offer's
  // frame reached under a 280 notch).
  PopupSafeFit::Attach(popup);
  popup_ = popup;
  return popup;
}

void OpeningPopupManager::Init() {
  isReadyForNextPopup = false;
  if (running_) return;
  StartCoroutine(Chain());
}

void OpeningPopupManager::Call_WeeklyBonus() {
  auto* player = foundation::PlayerData::GetInstance();
  int sum = 0;
  if (player && foundation::TimeChecker::DailyTimeChecker(curDate, player->DailyYear(), player->DailyMonth(),
                                                          player->DailyDay(), sum)) {
    if (sum < -1) player->SetWeeklyXDay(0);
    player->SetDailyYear(curDate.year);
    player->SetDailyMonth(curDate.month);
    player->SetDailyDay(curDate.day);
    if (Show("Popup_WeeklyBonus")) return;
  }
  isReadyForNextPopup = true;
}

void OpeningPopupManager::Call_LimitedMerchandisePopup() {
  auto* player = foundation::PlayerData::GetInstance();
  if (player && engine::Device::NetworkReachable()) {
    if (foundation::TimeChecker::DayChecker(player->Limited_Bought_Day())) player->SetLimited_Bought_Day(0);
    const auto shown = foundation::TimeChecker::SplitDate(player->Limited_Shown_Date_MainScene());
    if (!foundation::TimeChecker::DontShowUpLimitedForWeek() && foundation::TimeChecker::TimeSpanDays(shown) < -3) {
      player->SetLimited_Shown_Date_MainScene(foundation::TimeChecker::DateText(curDate));
      if (engine::GameObject* popup = Show("Popup_LimitedShop")) {
        PopupManager::Pass(popup, PopupCalls::kTickBox, {1});
        return;
      }
    }
  }
  isReadyForNextPopup = true;
}

void OpeningPopupManager::Call_HotTimePopup() {
  if (PopupManager::hotTimeAllowed && PopupManager::hotTimeAllowed() && Show("Pop_HotTime")) return;
  popup_.Reset();
  isReadyForNextPopup = true;
}

engine::Routine OpeningPopupManager::Chain() {
  running_ = true;
  step_ = 1;
  Call_WeeklyBonus();
  co_await engine::WaitUntil([] { return isReadyForNextPopup; });
  isReadyForNextPopup = false;
  step_ = 2;
  Call_LimitedMerchandisePopup();
  co_await engine::WaitUntil([] { return isReadyForNextPopup; });
  isReadyForNextPopup = false;
  step_ = 3;
  Call_HotTimePopup();
  step_ = 4;
  running_ = false;
}

engine::GameObject* OpeningPopupManager::GetCoin(int value) {
  auto* list = PopupList::GetInstance();
  engine::PrefabRef prefab = list ? list->Get("GetCoin") : nullptr;
  if (!prefab) return nullptr;
  engine::GameObject* canvas = OpeningPopupCanvas.Get();
  engine::GameObject* popup = engine::GameObject::Instantiate(prefab, canvas ? canvas : &gameObject());
  PopupManager::Pass(popup, PopupCalls::kAnimationStart, {value});
  if (auto* animator = popup ? popup->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger("Normal");
  return popup;
}

}  // namespace scenes
