// A clam: a generic obstacle that shows its last hit point with an opening animation.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class Clam : public ObstacleBlock {
 public:
  void SidePop(EColor color, EDirection direction) override;
  void BombPop() override;
  void ClamSortingOrder();
};

}  // namespace blocks
