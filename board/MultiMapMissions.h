// Whether the shown sub-map of a multi-map stage has done its part of the missions, judged by
// the first mission alone: no gold, duck, glass, clam, turn box, double block, tablet or crate of
// that mission left in the window, every playable cell of the window under jam, or the falling
// relics scrolled on to the next sub-map. Any other first mission counts as done at once.
#pragma once

#include "blocks/EID.h"

namespace board {

class StageManager;
class TileManager;

bool IsMissionClearInPreMap(StageManager& stage, TileManager& board);

}  // namespace board
