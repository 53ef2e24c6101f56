// What two specials swapped together become. The pairing table that maps item sums to these
// belongs to the block manager.
#pragma once

#include <string_view>

namespace blocks {

enum class ECombine : int {
  NONE = 0,
  CROSS = 1,
  ASTERISK = 2,
  BIG_CROSS = 3,
  BIG_X = 4,
  BIG_RHOMBUS = 5,
  X_X = 6,
  RAINBOW_NORMAL = 7,
  RAINBOW_DIRECTION = 8,
  RAINBOW_RHOMBUS = 9,
  RAINBOW_X = 10,
  RAINBOW_RAINBOW = 11,
};

constexpr std::string_view ToString(ECombine c) {
  switch (c) {
    case ECombine::NONE: return "NONE";
    case ECombine::CROSS: return "CROSS";
    case ECombine::ASTERISK: return "ASTERISK";
    case ECombine::BIG_CROSS: return "BIG_CROSS";
    case ECombine::BIG_X: return "BIG_X";
    case ECombine::BIG_RHOMBUS: return "BIG_RHOMBUS";
    case ECombine::X_X: return "X_X";
    case ECombine::RAINBOW_NORMAL: return "RAINBOW_NORMAL";
    case ECombine::RAINBOW_DIRECTION: return "RAINBOW_DIRECTION";
    case ECombine::RAINBOW_RHOMBUS: return "RAINBOW_RHOMBUS";
    case ECombine::RAINBOW_X: return "RAINBOW_X";
    case ECombine::RAINBOW_RAINBOW: return "RAINBOW_RAINBOW";
  }
  return {};
}

}  // namespace blocks
