// The piece colours. Plain pieces and specials other than the colour bomb carry one of the first
// six; NONE marks colourless objects (colour bombs, most obstacles). Stored as numbers in stage
// files, so the values are fixed.
#pragma once

#include <string_view>

namespace blocks {

enum class EColor : int {
  RED = 0,
  YELLOW = 1,
  GREEN = 2,
  BLUE = 3,
  PURPLE = 4,
  ORANGE = 5,
  NONE = 6,
};

inline constexpr int kPieceColorCount = 6;

constexpr std::string_view ToString(EColor c) {
  switch (c) {
    case EColor::RED: return "RED";
    case EColor::YELLOW: return "YELLOW";
    case EColor::GREEN: return "GREEN";
    case EColor::BLUE: return "BLUE";
    case EColor::PURPLE: return "PURPLE";
    case EColor::ORANGE: return "ORANGE";
    case EColor::NONE: return "NONE";
  }
  return {};
}

constexpr bool IsEColor(int value) { return value >= 0 && value <= 6; }

}  // namespace blocks
