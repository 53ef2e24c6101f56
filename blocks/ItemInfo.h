// A special waiting to be made: the master piece, the id and colour it will take and the cell it
// was on when it became master. Queued by the master, one per cell, and turned into the special
// by the block manager on the next update of the state, while the absorbed pieces still slide.
#pragma once

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/Tile.h"
#include "engine/core/Object.h"

namespace blocks {

class GameBlock;

struct ItemInfo {
  EColor color = EColor::NONE;
  EID ID = EID::NONE;
  board::CellPos matrix{};
  engine::Handle<GameBlock> block;
};

}  // namespace blocks
