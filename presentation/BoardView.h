// Dresses the board for drawing: every cell gets its floor picture (a checker of light and dark
// squares, with the start, end and ladder marks) below the pieces and inside the board mask, the
// border pieces around the playing area sit on the cells' edges, and the board's mask is kept
// over the 9 by 9 window being played, so that pieces of other sub-maps and pieces entering from
// above stay hidden. The pieces dress themselves (their sprite and depth order).
//
// It only looks at the board when the board changes (a new set of cells, another window), so a
// frame at rest costs two comparisons; headless runs pay the same and draw nothing, and a play
// nobody will ever see (the auto-play) is not dressed at all.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace board {
class GameTile;
}

namespace presentation {

class BoardView : public engine::Component {
 public:
  // Sorting orders under the pieces' depth layers (TABLET 100 is the lowest of them).
  static constexpr int kCellOrder = 10;
  static constexpr int kBorderOrder = 20;

  // The sprite a cell's floor shows, and where its border pieces go.
  static const std::string& FloorSprite(const board::GameTile& cell);
  // Dresses every cell again and puts the mask over the window (also done by LateUpdate when
  // the board changes).
  void Refresh();
  // The mask's place and size as last set.
  engine::Vec3 maskCentre() const { return maskCentre_; }
  engine::Vec2 maskSize() const { return maskSize_; }
  int dressedCells() const { return dressed_; }

  void LateUpdate() override;

 private:
  void DressCell(board::GameTile& cell, engine::Vec2 size);
  void PlaceMask();

  size_t lastCellCount_ = static_cast<size_t>(-1);
  const void* lastFirstCell_ = nullptr;
  int lastWindowX_ = -1, lastWindowY_ = -1;
  engine::Vec3 maskCentre_{};
  engine::Vec2 maskSize_{};
  int dressed_ = 0;
};

}  // namespace presentation
