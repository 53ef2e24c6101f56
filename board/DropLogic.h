// The turn state that lets pieces fall one cell along the drop paths and refills the start cells
// on a timer. Its refill timer is shared by every visit and gains only the frames spent here.
#pragma once

#include "board/LogicState.h"

namespace board::LogicStates {

class DropLogic : public LogicState {
 public:
  // Refill timer shared by every visit; it keeps its value between cascades and stages, and
  // starts at 0 with the game (a Runtime reset).
  static inline float createTime = 0;
  void Enter() override;
  void Update() override;
  void Exit() override;
};

}  // namespace board::LogicStates
