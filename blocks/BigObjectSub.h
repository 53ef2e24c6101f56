// One visible part of a big object: its cell relative to the object's left-top cell, the colour
// or side of the hits that can remove it, and whether it is still shown. Its "Damage" clip ends by
// hiding it; `damageTimer` stands in for that clip's length.
#pragma once

#include "blocks/EColor.h"
#include "board/EDirection.h"
#include "board/Tile.h"

namespace blocks {

struct BigObjectSub {
  static constexpr float kDamageClipSeconds = 0.3f;
  board::CellPos Matrix{};
  board::EDirection Direction = board::EDirection::NONE;
  EColor Color = EColor::NONE;
  bool active = true;
  bool Damaged = false;
  float damageTimer = 0;
};

}  // namespace blocks
