// Marks a sub-canvas for the canvas-based safe-area fitting: a safe canvas is anchored to the
// safe area, and every marked canvas draws at its root canvas's order plus its own offset.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace scenes {

class CanvasPropertyOverrider : public engine::Component {
 public:
  bool isSafeCanvas = true;
  int additionalSortingOrder = 0;

  void UpdateCanvasProperty(int rootSortingOrder);
  bool WantsUpdate() const override { return false; }
};

}  // namespace scenes
