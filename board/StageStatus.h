// Tells the world map that the last play cleared a stage above the player's level, so that it
// walks the player's marker on; the world map reads the flag and lowers it again.
#pragma once

namespace board {

class StageStatus {
 public:
  static inline bool isStageClear = false;
};

}  // namespace board
