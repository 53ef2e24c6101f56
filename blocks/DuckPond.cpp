/*
 * Derives both overlay orders from the block's own: at 400 the duck gets 399, or 401 below 2 hit
 * points, and the cover 402.
 */
#include "blocks/DuckPond.h"

namespace blocks {

void DuckPond::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  DuckSortingLayer();
}

void DuckPond::DuckSortingLayer() {
  duckSortingOrder = SortingOrder() + (HP() < 2 ? 1 : -1);
  coverSortingOrder = SortingOrder() + 2;
  gameObject().SendMessage("AnimInt:HP", HP());
}

}  // namespace blocks
