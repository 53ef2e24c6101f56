// The turn state that clears matches: on entry it has the block manager find and pop the matched
// groups, then it waits for the blasts and decides whether the board falls, places specials,
// resolves again or is still enough for the obstacles to act.
#pragma once

#include "board/LogicState.h"

namespace board::LogicStates {

class PopLogic : public LogicState {
 public:
  bool isGoDropLogic = false;
  bool isGoWaitUserInputLogic = false;
  void Enter() override;
  void Update() override;
  void Exit() override;
};

}  // namespace board::LogicStates
