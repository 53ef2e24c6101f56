// The turn state that marks the win and opens the congratulation popup; the popup's ceremony
// moves the machine on.
#pragma once

#include "board/LogicState.h"

namespace board::LogicStates {

class VictoryLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};

}  // namespace board::LogicStates
