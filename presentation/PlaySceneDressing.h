// Puts the presentation into the play scene when it is built: the effect templates at the front
// of the object pool (so they win over the board's plain stand-ins of the same names), the
// effects parent that the shake leaves alone, the booster markers, the particle spawner, the
// board shaker, the board view and the in-stage display. The board builds the scene; this adds
// what is drawn, so that the same scene runs headless with no drawing cost until a frame is
// rendered.
#pragma once

#include <string>

namespace presentation {

class PlaySceneDressing {
 public:
  // The scene that gets dressed.
  static constexpr const char* kSceneName = "GameScene";
  // Registers the state hooks and dresses every later load of the play scene; safe to call
  // again (after an engine reset in tests).
  static void Register();
  // Dresses the active scene now (the scene listener calls it; tests may too). Without the
  // in-stage display for a scene that shows the stage its own way (the stage editor's test play).
  static void Dress(bool inStageDisplay = true);
};

}  // namespace presentation
