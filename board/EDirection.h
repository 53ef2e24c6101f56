// The eight directions of the board and NONE. y grows downward, so UP lowers y. The first four
// are the swap, drag and drop directions; the diagonals serve side drops and blasts.
#pragma once

#include <optional>
#include <string_view>

namespace board {

enum class EDirection : int {
  UP = 0,
  LEFT = 1,
  RIGHT = 2,
  DOWN = 3,
  UP_LEFT = 4,
  UP_RIGHT = 5,
  DOWN_LEFT = 6,
  DOWN_RIGHT = 7,
  NONE = 8,
};

struct CellOffset {
  int dx = 0;
  int dy = 0;
};

// The change of cell position one step that way; (0, 0) for NONE and anything out of range.
constexpr CellOffset OffsetOf(EDirection d) {
  switch (d) {
    case EDirection::UP: return {0, -1};
    case EDirection::LEFT: return {-1, 0};
    case EDirection::RIGHT: return {1, 0};
    case EDirection::DOWN: return {0, 1};
    case EDirection::UP_LEFT: return {-1, -1};
    case EDirection::UP_RIGHT: return {1, -1};
    case EDirection::DOWN_LEFT: return {-1, 1};
    case EDirection::DOWN_RIGHT: return {1, 1};
    default: return {0, 0};
  }
}

constexpr bool IsMainDirection(EDirection d) { return static_cast<int>(d) >= 0 && static_cast<int>(d) <= 3; }

// UP and DOWN, LEFT and RIGHT exchanged (3 minus the value); other values unchanged.
constexpr EDirection Opposite(EDirection d) {
  return IsMainDirection(d) ? static_cast<EDirection>(3 - static_cast<int>(d)) : d;
}

constexpr std::string_view ToString(EDirection d) {
  switch (d) {
    case EDirection::UP: return "UP";
    case EDirection::LEFT: return "LEFT";
    case EDirection::RIGHT: return "RIGHT";
    case EDirection::DOWN: return "DOWN";
    case EDirection::UP_LEFT: return "UP_LEFT";
    case EDirection::UP_RIGHT: return "UP_RIGHT";
    case EDirection::DOWN_LEFT: return "DOWN_LEFT";
    case EDirection::DOWN_RIGHT: return "DOWN_RIGHT";
    case EDirection::NONE: return "NONE";
  }
  return "NONE";
}

constexpr std::optional<EDirection> EDirectionFromName(std::string_view s) {
  for (int i = 0; i <= 8; ++i)
    if (ToString(static_cast<EDirection>(i)) == s) return static_cast<EDirection>(i);
  return std::nullopt;
}

}  // namespace board
