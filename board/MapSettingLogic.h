// The set-up turn state: builds the stage (rules, blocks, board) and hands over to the first
// resolution once the opening camera tour and the opening effects are done.
#pragma once

#include "board/LogicState.h"

namespace board::LogicStates {

class MapSettingLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};

}  // namespace board::LogicStates
