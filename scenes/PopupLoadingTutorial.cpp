#include "scenes/PopupLoadingTutorial.h"

#include "blocks/BlockManager.h"
#include "board/StageManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"
#include "scenes/ChangeProgressScene.h"
#include "scenes/LoadingImageManager.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace scenes {

namespace ui = engine::ui;

namespace {
engine::Color Rgb(uint32_t rgb) {
  return engine::Color::FromRgba8(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}
}  // namespace

std::vector<LoadingPicture> PopupLoadingTutorial::GamePictures() {
  return {
      {"block.NORMAL.RED.1", Rgb(0x5B2A86)},     {"block.RHOMBUS.BLUE.1", Rgb(0x1F4E79)},
      {"block.NORMAL.GREEN.1", Rgb(0x2E6B3A)},   {"block.HORIZONTAL.YELLOW.1", Rgb(0x7A4B12)},
      {"block.COLOR_BOMB.NONE.1", Rgb(0x3A2A5E)}, {"block.NORMAL.PURPLE.1", Rgb(0x4A1F5C)},
      {"block.X.ORANGE.1", Rgb(0x6B3A1F)},       {"block.FISH.BLUE.1", Rgb(0x1D5A6B)},
      {"block.VERTICAL.RED.1", Rgb(0x6B1F2E)},   {"block.NORMAL.YELLOW.1", Rgb(0x5E5A1F)},
  };
}

engine::PrefabRef PopupLoadingTutorial::Template() {
  return engine::MakePrefab(kField, [](engine::GameObject& g) {
    PopupPanel::Root(g, false, kController);
    auto* curtain = g.AddComponent<PopupLoadingTutorial>();
    curtain->LoadingImageList = GamePictures();
    if (auto* shade = g.FindChild("Dim", false)) {
      // The black of the curtain, and what takes every press while it stands.
      auto* black = shade->GetComponent<ui::UIImage>();
      black->color = engine::Color::Black();
    }
    engine::GameObject* ground = engine::GameObject::Create("Ground", &g);
    ui::EnsureRect(*ground).Stretch();
    auto* groundImage = ground->AddComponent<ui::UIImage>();
    groundImage->raycastTarget = false;
    curtain->Ground = groundImage;
    ui::UIImage& picture = PopupPanel::Picture(*ground, "TutorialImage", "", {0, 120}, {520, 520});
    curtain->TutorialImage = &picture;
    PopupPanel::Label(*ground, "LoadingText", "Loading...", {0, -300}, {800, 110}, 72);
    ground->SetActive(false);
  });
}

void PopupLoadingTutorial::OnPopupSetting() {
  engine::Log::Debug("loading curtain up (", picture_ ? "picture" : "black", ")");
}

void PopupLoadingTutorial::PressedBackKey() { engine::Log::Debug("the loading curtain ignores the back key"); }

void PopupLoadingTutorial::OnButtonClick() { engine::Log::Debug("the loading curtain has no buttons"); }

void PopupLoadingTutorial::OffPopupSetting() { engine::GameObject::Destroy(&gameObject()); }

bool PopupLoadingTutorial::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "SceneChange") {
    SceneChange();
    return true;
  }
  return PopupSetting::OnMessage(name, arg);
}

bool PopupLoadingTutorial::ShowPicture(int ImageNum) {
  picture_ = ImageNum >= 0 && ImageNum < static_cast<int>(LoadingImageList.size());
  if (engine::GameObject* ground = Ground.Get() ? &Ground.Get()->gameObject() : nullptr) ground->SetActive(picture_);
  if (!picture_) return false;
  const LoadingPicture& p = LoadingImageList[static_cast<size_t>(ImageNum)];
  if (auto* g = Ground.Get()) g->color = p.ground;
  if (auto* image = TutorialImage.Get()) image->sprite = p.sprite;
  return true;
}

void PopupLoadingTutorial::FadeIn(float, int ImageNum, const std::string& SceneName) {
  closingCurtain_ = true;
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->IsSwapAble = false;
  if (auto* group = GetComponent<ui::CanvasGroup>()) group->alpha = 0;
  auto* animator = GetComponent<engine::Animator>();
  const bool picture = ShowPicture(ImageNum);
  if (animator) animator->SetTrigger(picture ? "ImageIn" : "BlackIn");
  StartCoroutine(CloseThenChange(SceneName));
}

engine::Routine PopupLoadingTutorial::CloseThenChange(std::string sceneName) {
  co_await engine::WaitUntil([this] { return _isSceneChange; });
  LoadingImageManager::CallLoadingPopup = true;
  ChangeProgressScene::changeSceneName = sceneName;
  if (auto load = engine::SceneManager::LoadSceneAsync(ChangeProgressScene::kProgressScene)) load->allowSceneActivation = true;
}

void PopupLoadingTutorial::FadeOut(float, int ImageNum) {
  closingCurtain_ = false;
  if (auto* group = GetComponent<ui::CanvasGroup>()) group->alpha = 1;
  auto* animator = GetComponent<engine::Animator>();
  if (ShowPicture(ImageNum)) {
    PopupManager* host = Host();
    if (board::StageManager::StageNumber == 1 && LoadingImageManager::_isGameStart) {
      // Right after the boot, stage 1 opens with its tutorial instead of the mission guide; the
      // host runs the wait, since the curtain may be gone by then.
      if (host) host->StartCoroutine([]() -> engine::Routine {
        co_await engine::WaitSeconds(kTutorialDelay);
        if (auto* stage = board::StageManager::GetInstance()) stage->TutorialStart();
      }());
    } else if (host) {
      if (engine::GameObject* guide = host->OnClickMissionGuid()) {
        _missionGuid = guide;
        guide->SetActive(false);
      }
    }
    if (auto* sound = foundation::SoundManager::GetInstance()) sound->PlayBGM(1, 0.4f);
    if (animator) animator->SetTrigger("ImageOut");
    if (presentation::AnimationManager::GetInstance()) ++presentation::AnimationManager::AnimCount;
  } else if (animator) {
    animator->SetTrigger("BlackOut");
  }
  StartCoroutine(Uncover());
}

engine::Routine PopupLoadingTutorial::Uncover() {
  LoadingImageManager::CallLoadingPopup = false;
  auto* bm = blocks::BlockManager::GetInstance();
  if (!bm && banner) banner(false);
  while (!_isSceneChange) {
    if (auto* b = blocks::BlockManager::GetInstance()) b->IsSwapAble = false;
    co_await engine::NextFrame();
  }
  if (auto* b = blocks::BlockManager::GetInstance()) {
    b->IsSwapAble = true;
    if (banner) banner(true);
  }
  if (engine::GameObject* guide = _missionGuid.Get()) guide->SetActive(true);
  if (presentation::AnimationManager::GetInstance()) presentation::AnimationManager::AnimCount = 0;
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace scenes
