// Lava and bandage growth for the obstacle phase: the totals that decide whether they grow, the
// seeding by lava creators, and growth by thickening or by a random neighbour search. Called
// only by the block manager's obstacle phase, with the work lists it took at its start.
#pragma once

#include <vector>

#include "blocks/GameBlock.h"

namespace blocks {

class BlockManager;

struct SpreadLists {
  std::vector<engine::Handle<GameBlock>> lava, bandage, lavaCreators;
};

struct SpreadDecision {
  bool lavaGrows = false;
  bool bandageGrows = false;
};

// Totals, seeding and the decision (the phase's step 2).
SpreadDecision SpreadBookkeeping(BlockManager& bm, const SpreadLists& lists);
void GrowLava(BlockManager& bm, const SpreadLists& lists);
void GrowBandage(BlockManager& bm, const SpreadLists& lists);

}  // namespace blocks
