// The base of containers that place their children: padding, how the block of children sits in
// the container, and the children that take part (active ones with a rectangle that does not
// ignore layout, in child order). Layout runs every frame in LateUpdate, and at once through
// ApplyLayout for code that reads positions straight after building a list.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIText.h"

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void ApplyLayout() = 0;
  // The container size the children need, in local units.
  virtual Vec2 PreferredSize() const = 0;

  void Awake() override;
  void LateUpdate() override { ApplyLayout(); }

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  // Where a block of the given size starts (its upper-left corner, measured from the container's
  // upper-left corner, x right and y down) inside the padded area.
  Vec2 BlockStart(Vec2 block) const;
  // Places a child with its upper-left corner at (x right, y down) from the container's top-left.
  static void PlaceChild(RectTransform& child, float x, float y, Vec2 size);
};

}  // namespace engine::ui
