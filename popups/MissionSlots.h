// The row of mission slots that the mission guide and the fail result show: per mission of the
// stage its icon (plain pieces in their colour) and "X " with the count still to collect, or a
// check mark once it is done; slots beyond the stage's missions are hidden.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace popups {

class MissionSlots {
 public:
  static constexpr int kSlots = 4;

  // The slots "Mission0".."Mission3" (each with "Icon", "Count" and "Check") centred at y.
  static void Build(engine::GameObject& parent, float y);
  // Fills them from the stage being played; the number of missions shown.
  static int Fill(engine::GameObject& parent);
};

}  // namespace popups
