// A multi-cell object (a 2 by 2 big side, a gear ring, a tablet): not a block itself, but drawn
// over the cells whose blocks it was built from, and hit through them. The board registers each
// one with its blocks; the kinds of big object override the hits and the highlight.
#pragma once

#include "blocks/EColor.h"
#include "board/EDirection.h"
#include "board/Tile.h"
#include "engine/core/Component.h"

namespace blocks {

class BigObject : public engine::Component {
 public:
  EColor color = EColor::NONE;
  board::CellPos leftTop{};
  int width = 0;
  int height = 0;
  bool IsEndAnim = true;

  virtual void Setting(EColor c, board::CellPos leftTopCell, int w, int h) {
    color = c;
    leftTop = leftTopCell;
    width = w;
    height = h;
  }
  virtual void SidePop(EColor popColor, board::EDirection direction, board::CellPos at) {
    (void)popColor;
    (void)direction;
    (void)at;
  }
  virtual void BombPop(board::CellPos at) { (void)at; }
  virtual void EndBomb() {}
  virtual void SetHighlight(bool value) { highlighted = value; }
  bool highlighted = false;

  bool WantsUpdate() const override { return false; }
};

}  // namespace blocks
