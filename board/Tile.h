// The record a board cell keeps about itself: where it is, what kind it is and which way pieces
// fall out of it. Plain data so that the editor and the dump can read it without the cell.
#pragma once

#include "board/EDirection.h"
#include "board/ETileKind.h"

namespace board {

struct CellPos {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const CellPos&) const = default;
  constexpr auto operator<=>(const CellPos&) const = default;
  constexpr CellPos operator+(CellOffset o) const { return {x + o.dx, y + o.dy}; }
};

class Tile {
 public:
  CellPos Matrix() const { return matrix_; }
  ETileKind TileKind() const { return tileKind_; }
  EDirection DropDirection() const { return dropDirection_; }

  void Setting(CellPos matrix, ETileKind kind, EDirection direction) {
    matrix_ = matrix;
    tileKind_ = kind;
    dropDirection_ = direction;
  }
  void SetDropDirection(EDirection direction) { dropDirection_ = direction; }
  void SetTileKind(ETileKind kind) { tileKind_ = kind; }

 private:
  CellPos matrix_{};
  ETileKind tileKind_ = ETileKind::NORMAL;
  EDirection dropDirection_ = EDirection::DOWN;
};

}  // namespace board
