// The thirty-five demonstrations of the mini tutorials, one pass each on the demo board: the
// pieces that swap and match, the special that forms and goes off, the obstacle that takes its
// hit and breaks (or spreads, heals, turns, carries). The controller replays a pass in a loop.
#pragma once

#include "engine/core/Routine.h"

namespace popups {

class TutoAnimController;
class TutoDemoBoard;

class TutoDemos {
 public:
  // One pass of demonstration `num` (0..34); a number outside plays nothing.
  static engine::Routine Play(int num, TutoDemoBoard& board, TutoAnimController& controller);
};

}  // namespace popups
