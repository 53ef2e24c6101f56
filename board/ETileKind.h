// What a board cell is: an ordinary cell, a hole, a refill cell, the downstream end of a drop
// path, or a ladder that passes falling pieces on. Stored as the last digit of a cell's code.
#pragma once

#include <string_view>

namespace board {

enum class ETileKind : int {
  NORMAL = 0,
  VOID = 1,
  START = 2,
  END = 3,
  LADDER = 4,
};

constexpr std::string_view ToString(ETileKind k) {
  switch (k) {
    case ETileKind::NORMAL: return "NORMAL";
    case ETileKind::VOID: return "VOID";
    case ETileKind::START: return "START";
    case ETileKind::END: return "END";
    case ETileKind::LADDER: return "LADDER";
  }
  return "UNKNOWN";
}

}  // namespace board
