/*
 * Sets the sorting order to 401, or 1400 while highlighted, and copies it to the renderer.
 */
#include "blocks/Dice.h"

namespace blocks {

void Dice::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  SetSortingOrder(value ? 1400 : 401);
  if (auto* r = blockRenderer.Get()) r->sortingOrder = SortingOrder();
}

}  // namespace blocks
