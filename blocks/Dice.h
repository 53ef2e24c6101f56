// An oak block: a generic obstacle drawn one step above the piece layer.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class Dice : public ObstacleBlock {
 public:
  void SetHighlight(bool value) override;
};

}  // namespace blocks
