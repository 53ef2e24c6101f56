// Starts the play scene: 60 frames a second, the object pool readied, and the turn machine set
// going with the stage's set-up. The scene brings the turn machine, the display and the camera's
// framing with it.
#pragma once

#include "foundation/Singleton.h"

namespace board {

class LogicManager;

class PlayManager : public Singleton<PlayManager> {
 public:
  // Sets the current stage up again (a fresh set-up state), as a new play does.
  static void SetUpStage();
  // The stage has been set up since the scene started.
  bool IsSetUp() const { return setUp_; }

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  bool setUp_ = false;
};

}  // namespace board
