/*
 * Works out a column count, derives the rows from it, and places each child by its index.
 * ApplyLayout and PreferredSize share ColumnCount and RowCount, so the size asked for matches the
 * grid laid out.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int GridLayoutGroup::ColumnCount(int n) const {
  if (n <= 0) return 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount: return std::max(1, constraintCount);
    // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    case GridConstraint::FixedRowCount: return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case GridConstraint::Flexible: {
      float w = gameObject().GetComponent<RectTransform>()->size().x - padding.left - padding.right;
      // One spacing is added to the width because the last column has none after it: width 320
      // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small addition absorbs
      // rounding error.
      int cols = int(std::floor((w + spacing.x + 0.001f) / std::max(1.f, cellSize.x + spacing.x)));
      return std::clamp(cols, 1, n);
    }
  }
  return 1;
}

int GridLayoutGroup::RowCount(int n) const {
  int cols = ColumnCount(n);
  return std::max(1, (n + cols - 1) / cols);
}

void GridLayoutGroup::ApplyLayout() {
  auto kids = LayoutChildren();
  int n = int(kids.size());
  if (n == 0) return;
  // Capped at n so that the block is aligned by the columns in use.
  int cols = std::min(ColumnCount(n), n), rows = RowCount(n);
  Vec2 block{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  Vec2 start = BlockStart(block);
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int c = i % cols, r = i / cols;
    // Mirrors the index: in 3 columns the fourth child has column 0 and lands in column 2, so a
    // short last row keeps to the right.
    if (fromRight) c = cols - 1 - c;
    if (fromBottom) r = rows - 1 - r;
    PlaceChild(*kids[i], start.x + c * (cellSize.x + spacing.x), start.y + r * (cellSize.y + spacing.y), cellSize);
  }
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int n = int(LayoutChildren().size());
  int cols = n == 0 ? 0 : std::min(ColumnCount(n), n), rows = n == 0 ? 0 : RowCount(n);
  return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

}  // namespace engine::ui
