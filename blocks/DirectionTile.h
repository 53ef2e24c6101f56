// One ray of a blast: the side it runs toward, the cell it starts from and how many cells it
// covers counting that start cell (99 runs to the edge). Rays are compared by all three fields,
// because a cell keeps one entry per distinct ray however many specials register it.
#pragma once

#include "board/EDirection.h"
#include "engine/core/Object.h"

namespace board {
class GameTile;
}

namespace blocks {

struct DirectionTile {
  board::EDirection direction = board::EDirection::NONE;
  engine::Handle<board::GameTile> tile;
  int count = 0;

  bool operator==(const DirectionTile& o) const {
    return direction == o.direction && tile == o.tile && count == o.count;
  }
};

}  // namespace blocks
