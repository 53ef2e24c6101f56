// The turn state that places the specials a match made and waits for every block to stand still.
#pragma once

#include "board/LogicState.h"

namespace board::LogicStates {

class ItemCreateLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};

}  // namespace board::LogicStates
