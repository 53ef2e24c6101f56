// A sea anemone: it cannot be destroyed, and every hit that reaches it counts one for its
// mission instead of costing it a hit point (blasts once per pop step, side pops every time).
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class Actiniaria : public ObstacleBlock {
 public:
  void SidePop(EColor color, EDirection direction) override;
  void BombPop() override;

 private:
  void Count();
};

}  // namespace blocks
