// A duck in an invisible box: a generic obstacle whose duck is drawn in front of its box once the
// box is cracked, and whose animator follows its hit points.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class DuckPond : public ObstacleBlock {
 public:
  int duckSortingOrder = 0;
  int coverSortingOrder = 0;
  void SetHighlight(bool value) override;
  void DuckSortingLayer();
};

}  // namespace blocks
