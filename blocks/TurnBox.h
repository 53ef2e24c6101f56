// A turn box: open (red) or closed (colourless), switching after every move. Only an open box
// can be hit by side pops and blasts; a box of any other colour never switches.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class TurnBox : public ObstacleBlock {
 public:
  void SetProperty(const BlockProperty* record) override;
  void ActiveAbility() override;
};

}  // namespace blocks
