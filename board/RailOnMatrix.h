// One conveyor rail piece as a stage file places it, and one rope link likewise: the records the
// board keeps until the rails and the chains are linked.
#pragma once

#include "blocks/EOneWay.h"
#include "board/Tile.h"

namespace board {

struct RailOnMatrix {
  CellPos matrix{};
  int power = 0;
  bool isRemove = false;
  int order = 0;
  int railKind = 0;
};

struct ConnectionOnMatrix {
  CellPos matrix{};
  int hp = 0;
  int order = 0;
  blocks::EOneWay direction = blocks::EOneWay::NONE;
};

}  // namespace board
