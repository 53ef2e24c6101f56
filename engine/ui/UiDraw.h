// The interface's part of every frame's drawing: after the world, each canvas layer from the
// lowest sorting order up appends its graphics in hierarchy order, clipped by the masks above
// them. Hidden objects, disabled graphics and fully faded ones add nothing.
#pragma once

#include "engine/render/DrawList.h"

namespace engine::ui {

class UiDraw {
 public:
  static constexpr int kOverlayOrder = 100;
  static void Paint(DrawList& list);
};

}  // namespace engine::ui
