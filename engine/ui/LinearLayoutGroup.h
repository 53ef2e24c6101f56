// Places children one after another in a column or a row with spacing between them; each keeps
// its own size along the line unless the group controls it, and can be stretched across.
// Shop rows and settings lists use the vertical form.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class LinearLayoutGroup : public LayoutGroup {
 public:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  float spacing = 0;
  // Stretch children across the line (width of a column, height of a row).
  bool childControlCross = false;

  bool isVertical() const { return vertical_; }
  void ApplyLayout() override;
  Vec2 PreferredSize() const override;

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine::ui
