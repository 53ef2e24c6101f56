/*
 * Start secures the player state, then runs Boot as one coroutine. Boot and the bar work by
 * handshake: clear drops the bar's checking flag, SetTarget raises its goal, and WaitForBar holds
 * the next step until the bar sets the flag again. The progress scene loads meanwhile, held back
 * until the last step.
 */
#include "scenes/LoadManager.h"

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/GameDataObject.h"
#include "foundation/LanguageManager.h"
#include "foundation/PlayerData.h"
#include "scenes/BootHooks.h"
#include "scenes/ChangeProgressScene.h"
#include "scenes/LoadingImageManager.h"

namespace scenes {

void LoadManager::Start() {
  step_ = 1;
  // Loaded before anything that can grant (the store's redelivered purchases).
  if (auto* player = foundation::PlayerData::GetInstance()) player->LoadData();
  else CreatePlayerStateObject();
  if (BootHooks::trackRetention) BootHooks::trackRetention();
  StartCoroutine(Boot());
}

void LoadManager::SetTarget(int percent) {
  if (auto* bar = LoadingGauge.Get()) bar->SetPersent(percent);
}

engine::Routine LoadManager::WaitForBar() {
  // A boot without its bar does not wait for one.
  co_await engine::WaitUntil([this] {
    // The handle is read afresh at each poll, so a bar that is gone by then ends the wait.
    auto* bar = LoadingGauge.Get();
    return !bar || bar->Checking();
  });
}

engine::Routine LoadManager::Boot() {
  auto clear = [this] {
    if (auto* bar = LoadingGauge.Get()) bar->SetChecking(false);
  };
  step_ = 2;
  co_await engine::WaitSeconds(0.05f);

  step_ = 3;
  engine::Device::SetSleepTimeoutDisabled(true);
  progressScene_ = engine::SceneManager::LoadSceneAsync(ChangeProgressScene::kProgressScene);
  // Without this hold the progress scene could take over as soon as it loaded, before the later
  // steps had run.
  if (progressScene_) progressScene_->allowSceneActivation = false;
  clear();
  co_await engine::WaitEndOfFrame();

  step_ = 4;
  if (BootHooks::startStore) BootHooks::startStore();
  float waited = 0;
  if (engine::Device::NetworkReachable()) {
    co_await engine::WaitEndOfFrame();
    step_ = 5;
    for (;;) {
      // Time adds up frame by frame; a missing storeReady hook ends the loop on its first pass.
      waited += engine::Runtime::Get().deltaTime;
      if (!BootHooks::storeReady || BootHooks::storeReady() || waited > kStoreWaitSeconds) break;
      co_await engine::WaitEndOfFrame();
    }
  }

  step_ = 6;
  LoadingImageManager::LoadingImageNumber = LoadingImageManager::kBlackCurtain;
  LoadingImageManager::_isGameStart = true;
  SetTarget(kTargets[0]);
  co_await WaitForBar();

  step_ = 7;
  // While the target is 0 the bar raises its flag on every pass, so the wait above can end on that
  // old flag. Clearing it here makes the second wait last until the fill has reached 29.
  clear();
  co_await WaitForBar();

  step_ = 8;
  clear();
  engine::Device::SetTargetFrameRate(60);
  engine::Device::SetVSyncCount(0);
  SetTarget(kTargets[1]);
  co_await WaitForBar();

  step_ = 9;
  // No co_await stands between this clear and SetTarget, so the bar cannot report the old target
  // in between.
  clear();
  if (BootHooks::startGameService) BootHooks::startGameService();
  if (auto* data = foundation::DataContainer::GetInstance()) data->InitData();
  else foundation::CreateGameDataObject(BootHooks::makeAudio ? BootHooks::makeAudio() : nullptr);
  SetTarget(kTargets[2]);
  co_await WaitForBar();

  step_ = 10;
  clear();
  SetTarget(kTargets[3]);
  if (auto* language = foundation::LanguageManager::GetInstance()) language->Init();
  co_await WaitForBar();

  step_ = 11;
  clear();
  if (BootHooks::initPremiumTicket) BootHooks::initPremiumTicket();
  SetTarget(kTargets[4]);
  co_await WaitForBar();

  step_ = 12;
  clear();
  // Set before activation is allowed, so the name is in place when the progress scene starts.
  ChangeProgressScene::changeSceneName = "MainScene";
  if (progressScene_) {
    progressScene_->allowSceneActivation = true;
  } else {
    engine::Log::Error("LoadManager: the progress scene could not be loaded; going to MainScene directly");
    engine::SceneManager::LoadScene("MainScene");
  }
}

}  // namespace scenes
