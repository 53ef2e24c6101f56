/*
 * Lets the obstacle code take the hit first, then triggers the animation if one hit point is left.
 */
#include "blocks/Clam.h"

namespace blocks {

void Clam::SidePop(EColor color, EDirection direction) {
  ObstacleBlock::SidePop(color, direction);
  if (HP() == 1) SetAnimTrigger("Damage");
}

void Clam::BombPop() {
  ObstacleBlock::BombPop();
  if (HP() == 1) SetAnimTrigger("Damage");
}

void Clam::ClamSortingOrder() { ApplySprite(); }

}  // namespace blocks
