// The turn state that fires two swapped specials together and waits for the blast to end.
#pragma once

#include "board/LogicState.h"

namespace board::LogicStates {

class CombineBombLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};

}  // namespace board::LogicStates
