/*
 * Draws a special and a colour as the box is removed, for the block manager to place.
 */
#include "blocks/GiftBox.h"

#include "blocks/BlockManager.h"
#include "engine/core/Random.h"

namespace blocks {

EID GiftBox::SpecialForDraw(int draw) {
  // Bounds are inclusive: 40 is vertical, 41 horizontal, 96 a colour bomb.
  if (draw <= 40) return EID::VERTICAL;
  if (draw <= 80) return EID::HORIZONTAL;
  if (draw <= 95) return EID::RHOMBUS;
  return EID::COLOR_BOMB;
}

void GiftBox::ItemCreatePop(GameBlock* masterBlock) { ObstacleBlock::ItemCreatePop(masterBlock); }

void GiftBox::Remove() {
  // Read before the base Remove, which may forget it; without a cell nothing is left.
  board::GameTile* cell = GetTile();
  ObstacleBlock::Remove();
  const EColor color = static_cast<EColor>(engine::Random::Range(0, 5));
  const EID special = SpecialForDraw(engine::Random::Range(0, 100));
  if (auto* bm = BlockManager::GetInstance(); bm && cell) bm->AddOpenBox(cell, board::BlockInfo(special, color, 1, 0));
}

}  // namespace blocks
