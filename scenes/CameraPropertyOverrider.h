// Marks a camera for the camera-based safe-area fitting: a safe camera's viewport becomes the
// safe area (within the whole screen, or within the camera's own viewport when it does not use
// the full size); an unmarked one gets the whole screen or keeps its viewport.
#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace scenes {

class CameraPropertyOverrider : public engine::Component {
 public:
  bool isSafeAreaCamera = true;
  bool useFullSize = true;
  engine::Handle<engine::Camera> myCamera;

  // The camera's present viewport.
  engine::Rect selfSize();
  // The viewport fitted to the safe area.
  engine::Rect _safeSize();
  // The fitted viewport of a safe area in a screen, within a reference viewport.
  static engine::Rect Fit(engine::Rect safe, engine::Vec2 screen, engine::Rect reference);
  void UpdateCameraProperty();
  bool WantsUpdate() const override { return false; }

 private:
  engine::Camera* TheCamera();
};

}  // namespace scenes
