// One mission of a stage: collect `count` more pieces of an id (of one colour for plain
// pieces). Shared by pointer: the stage manager counts down the very records the stage holds.
#pragma once

#include <memory>

#include "blocks/EColor.h"
#include "blocks/EID.h"

namespace board {

class MissionKind {
 public:
  MissionKind(blocks::EID id, blocks::EColor color, int count) : ID(id), color(color), count(count) {}

  blocks::EID ID;
  blocks::EColor color;  // read only when ID is NORMAL
  int count;             // never below 0
};

using MissionKindRef = std::shared_ptr<MissionKind>;

}  // namespace board
