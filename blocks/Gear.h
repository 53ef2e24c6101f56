// The ring of a 3 by 3 gear: its eight cells clockwise from the left-top one, the core block at
// its centre and its turning sense. The gear turns live with the rails and gears of the board.
#pragma once

#include <vector>

#include "blocks/BigObject.h"
#include "blocks/GameBlock.h"

namespace blocks {


class Gear : public BigObject {
 public:
  std::vector<board::CellPos> tiles;
  engine::Handle<GameBlock> core;
  bool clockwise = true;

  void Setting(GameBlock* coreBlock, bool isClockwise) {
    core = engine::Handle<GameBlock>(coreBlock);
    clockwise = isClockwise;
    ApplyGear();
  }
  using BigObject::Setting;

  // Obstacles: the turn of the ring, its direction and the picture on the core.
  void Moving();
  void ChangeDirection();
  void ApplyGear();
  // Acts only when the position lies on the ring.
  virtual void SetHighlight(board::CellPos position, bool value) {
    for (auto& t : tiles)
      if (t == position) {
        BigObject::SetHighlight(value);
        return;
      }
  }
};

}  // namespace blocks
