// The obstacle phase's values that outlive one phase: whether a phase is running and the totals
// of lava and bandage hit points, which the board set-up counts and the phase compares move to
// move to decide whether they may spread.
#pragma once

namespace board {

class ObstacleLogic {
 public:
  static inline bool ObstacleActive = false;
  static inline int LavaCount = 0;
  static inline int BandageCount = 0;
};

}  // namespace board
