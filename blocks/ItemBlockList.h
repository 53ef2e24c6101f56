// One classified entry of a matched group: which special it makes (NONE for a plain match), the
// piece that becomes the special and every piece the entry removes, the master included. The
// shape classifier produces these and the pop resolves them in order; handles, because a pop
// earlier in the list may already have sent one of the pieces back to the pool.
#pragma once

#include <vector>

#include "blocks/EItem.h"
#include "engine/core/Object.h"

namespace blocks {

class GameBlock;

struct ItemBlockList {
  EItem eItem = EItem::NONE;
  engine::Handle<GameBlock> masterBlock;
  std::vector<engine::Handle<GameBlock>> removeBlocks;
};

}  // namespace blocks
