// The interface's part of every frame's drawing: after the world, each canvas layer from the
// lowest sorting order up appends its graphics in hierarchy order, clipped by the masks above
// them. Hidden objects, disabled graphics and fully faded ones add nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UiDraw {
 public:
  static constexpr int kOverlayOrder = 100;
  static void Paint(DrawList& list);
  // Where a screen point of what `drawn` paints lands once the objects turned about z above it
  // (itself included) have turned it: a text's centre moves so, its letters stay upright.
  static Vec2 Turned(const GameObject& drawn, Vec2 screenPoint);
};

}  // namespace engine::ui
