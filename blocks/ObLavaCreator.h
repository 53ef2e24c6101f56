// A lava creator: an unbreakable source that puts a first lava beside itself whenever the board
// holds none. Hits cost it nothing; they only mark it, and a marked creator skips one seeding.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class ObLavaCreator : public ObstacleBlock {
 public:
  bool IsDamaged = false;
  void Init() override;
  void BombPop() override { IsDamaged = true; }
  void SidePop(EColor color, EDirection direction) override {
    (void)color;
    (void)direction;
    IsDamaged = true;
  }
  void BombSidePop() override { IsDamaged = true; }
  void ActiveAbility() override {}
};

}  // namespace blocks
