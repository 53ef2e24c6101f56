// One conveyor: its rail pieces in moving order, whether it is a closed loop, and its power (steps
// per move). One step carries the piece and the cover of every rail cell one cell forward; an
// open conveyor hands the blocks of its last cell back to its first through the tunnel motion.
#pragma once

#include <vector>

#include "board/Rail.h"

namespace board {

class RailUnion {
 public:
  std::vector<Rail*> rails;
  int power = 1;
  int order = -1;
  bool isCircle = true;

  int Power() const { return power; }
  void AddRail(Rail* rail) { rails.push_back(rail); }
  void ConnectRail();
  void Moving();
};

}  // namespace board
