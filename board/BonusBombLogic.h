// The turn state that turns the moves left into bonus missiles and, once they have all landed,
// sets off the specials still on the board.
#pragma once

#include "board/LogicState.h"

namespace board::LogicStates {

class BonusBombLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};

}  // namespace board::LogicStates
