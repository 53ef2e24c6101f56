// A bandage: a cover on the top layer that grows over neighbouring pieces after every move in
// which none of it was removed. Its growth is the obstacle phase's; the class only draws it.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class Cloud : public ObstacleBlock {
 public:
  void SetHighlight(bool value) override;
};

}  // namespace blocks
