// The special kinds as powers of four, so that the sum of two specials' kinds names the pair
// without ambiguity: the key of the pairing table. Ids NORMAL to FISH map onto these in order.
#pragma once

#include "blocks/EID.h"

namespace blocks {

enum class EItem : int {
  HORIZONTAL_BOMB = 1,
  VERTICAL_BOMB = 4,
  RHOMBUS_BOMB = 16,
  X_BOMB = 64,
  COLOR_BOMB = 256,
  FISH = 1024,
  NONE = 4096,
};

// NORMAL gives NONE; the six specials their kind; any other id NONE.
constexpr EItem ItemOf(EID id) {
  switch (id) {
    case EID::HORIZONTAL: return EItem::HORIZONTAL_BOMB;
    case EID::VERTICAL: return EItem::VERTICAL_BOMB;
    case EID::RHOMBUS: return EItem::RHOMBUS_BOMB;
    case EID::X: return EItem::X_BOMB;
    case EID::COLOR_BOMB: return EItem::COLOR_BOMB;
    case EID::FISH: return EItem::FISH;
    default: return EItem::NONE;
  }
}

// The id a created special of that kind gets; NONE gives NORMAL.
constexpr EID IdOf(EItem item) {
  switch (item) {
    case EItem::HORIZONTAL_BOMB: return EID::HORIZONTAL;
    case EItem::VERTICAL_BOMB: return EID::VERTICAL;
    case EItem::RHOMBUS_BOMB: return EID::RHOMBUS;
    case EItem::X_BOMB: return EID::X;
    case EItem::COLOR_BOMB: return EID::COLOR_BOMB;
    case EItem::FISH: return EID::FISH;
    case EItem::NONE: return EID::NORMAL;
  }
  return EID::NORMAL;
}

constexpr int PairKey(EItem a, EItem b) { return static_cast<int>(a) + static_cast<int>(b); }

}  // namespace blocks
