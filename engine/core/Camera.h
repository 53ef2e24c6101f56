// An orthographic camera: its transform gives the centre, orthographicSize is half the visible
// height in world units, and the viewport is a normalised part of the screen. Screen points are
// in pixels with y up from the bottom, as the platform reports touches.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5.f;
  Rect viewport{0, 0, 1, 1};
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
  float depth = 0;          // cameras draw in rising depth
  bool isMain = false;      // the camera that input goes through
  bool clearBackground = true;
  int cullingMask = ~0;     // layers this camera draws

  float aspect() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Visible world rectangle.
  Rect WorldRect() const;
  bool WantsUpdate() const override { return false; }

  Camera();
  ~Camera() override;
  // The first enabled camera on an active object marked main (isMain or the "MainCamera" tag),
  // else the first enabled one; null when there is none.
  static Camera* main();
  // Every camera made and not yet destroyed, in the order they were made (active or not).
  static const std::vector<Camera*>& All();
};

}  // namespace engine
