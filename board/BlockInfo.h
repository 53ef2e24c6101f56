// A block to be created: id, colour, hit points and the id's extra value (a time bomb's turns).
// Held by shared pointer where it is a key (the refill table, the gift list), because two
// records with equal fields are still two different entries.
#pragma once

#include <memory>

#include "blocks/EColor.h"
#include "blocks/EID.h"

namespace board {

class BlockInfo {
 public:
  BlockInfo() = default;
  BlockInfo(blocks::EID id, blocks::EColor color, int hp, int etc) : ID(id), color(color), HP(hp), ETC(etc) {}

  blocks::EID ID = blocks::EID::NONE;
  blocks::EColor color = blocks::EColor::NONE;
  int HP = 1;
  int ETC = 0;
};

using BlockInfoRef = std::shared_ptr<BlockInfo>;

}  // namespace board
