// Places children in a grid of equal cells, row by row from a start corner, with a fixed
// column (or row) count or as many columns as fit: the stage lists lay their buttons out so.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  // Columns and rows for n children with the present size.
  int ColumnCount(int n) const;
  int RowCount(int n) const;
  void ApplyLayout() override;
  Vec2 PreferredSize() const override;
};

}  // namespace engine::ui
