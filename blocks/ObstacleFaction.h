// A faction member: one of up to three groups (its extra value, 0 to 2). Members lose hit points
// like any obstacle, and a group leaves the board together, in the obstacle phase after the move
// in which its last member reached 0, each member playing its destroy clip first.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class ObstacleFaction : public ObstacleBlock {
 public:
  void Setting(EColor color, EID id, int hp, int etc) override;
  void SidePop(EColor color, EDirection direction) override;
  void BombPop() override;
  void ActiveAbility() override;
  void EndDestroyAnim();
  // A member cleared mid-clip still releases the phase's wait.
  void Clear() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  bool destroying_ = false;
};

}  // namespace blocks
