/*
 * Sets the sorting order to 600, or 1600 while highlighted, and copies it to the renderer.
 */
#include "blocks/Cloud.h"

namespace blocks {

void Cloud::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  SetSortingOrder(value ? 1600 : 600);
  if (auto* r = blockRenderer.Get()) r->sortingOrder = SortingOrder();
}

}  // namespace blocks
