// The boot of "LoadScene": loads the player state, starts the services and loads the game data
// and the language in a fixed order while the bar fills step by step (29, 60, 70, 80, 90), then
// lets the progress scene it started at once carry the game to "MainScene". The player state is
// loaded before the store starts, so a purchase the store delivers again at start is granted
// onto the loaded state and never onto empty fields.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/LoadingBarController.h"

namespace scenes {

class LoadManager : public engine::Component {
 public:
  static constexpr float kStoreWaitSeconds = 5.f;
  static constexpr int kTargets[5] = {29, 60, 70, 80, 90};

  float SceneTransTime = 1.0f;
  engine::Handle<LoadingBarController> LoadingGauge;

  // The step of the boot now running (1 to 12), 0 before it started.
  int Step() const { return step_; }

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Boot();
  engine::Routine WaitForBar();
  void SetTarget(int percent);
  int step_ = 0;
  std::shared_ptr<engine::AsyncOperation> progressScene_;
};

}  // namespace scenes
