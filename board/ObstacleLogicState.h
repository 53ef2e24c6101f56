// The turn state in which the obstacles act, once per accepted move; a broken rainbow box is
// opened first in a visit of its own. The next visit after the phase settles the board.
#pragma once

#include "board/LogicState.h"

namespace board::LogicStates {

class ObstacleLogic : public LogicState {
 public:
  bool isRainbowBoxOpen = false;
  void Enter() override;
  void Update() override;
  void Exit() override;
};

}  // namespace board::LogicStates
