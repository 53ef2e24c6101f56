// The in-stage pause button beside the boosters: a press opens the pause popup through the
// scene's host, as the back key does, so a player with only a mouse can pause and leave.
#pragma once

#include "engine/core/Component.h"

namespace popups {

class PauseButton : public engine::Component {
 public:
  void OnPress();
  bool WantsUpdate() const override { return false; }

  // Adds the button to every play scene from now on (again after a reset is harmless).
  static void Register();
  static void Build();
};

}  // namespace popups
