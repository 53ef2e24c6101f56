// A gift box: a generic obstacle that, when it leaves the board, leaves a random special in its
// cell (placed by the block manager at its next gift pass).
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class GiftBox : public ObstacleBlock {
 public:
  void ItemCreatePop(GameBlock* masterBlock) override;
  void Remove() override;
  // The special a draw of 0 to 99 gives: 41 vertical, 40 horizontal, 15 rhombus, 4 colour bombs.
  static EID SpecialForDraw(int draw);
};

}  // namespace blocks
