/*
 * Turns the device's screen size and safe area into a camera viewport each time
 * UpdateCameraProperty is called. Nothing here runs per frame, so a changed safe area needs
 * another call. Without a camera on the object the call does nothing.
 */
#include "scenes/CameraPropertyOverrider.h"

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"

namespace scenes {

engine::Camera* CameraPropertyOverrider::TheCamera() {
  if (!myCamera.Get()) myCamera = GetComponent<engine::Camera>();
  return myCamera.Get();
}

engine::Rect CameraPropertyOverrider::selfSize() {
  engine::Camera* cam = TheCamera();
  return cam ? cam->viewport : engine::Rect{0, 0, 1, 1};
}

// On a 1000 x 2000 screen, a safe area at y 100 with height 1800 gives {0, 0.05, 1, 0.9} inside
// the full reference. Empty sizes return the reference, which also avoids a division by zero.
engine::Rect CameraPropertyOverrider::Fit(engine::Rect safe, engine::Vec2 screen, engine::Rect ref) {
  if (screen.x <= 0 || screen.y <= 0 || safe.width <= 0 || safe.height <= 0) return ref;
  // The safe area's share of the screen, placed and scaled inside the reference rectangle.
  const float sx = safe.width / screen.x, sy = safe.height / screen.y;
  return {ref.x + ref.width * safe.x / screen.x, ref.y + ref.height * safe.y / screen.y, ref.width * sx, ref.height * sy};
}

engine::Rect CameraPropertyOverrider::_safeSize() {
  const engine::Rect reference = useFullSize ? engine::Rect{0, 0, 1, 1} : selfSize();
  return Fit(engine::Device::SafeArea(),
             {static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight())}, reference);
}

void CameraPropertyOverrider::UpdateCameraProperty() {
  engine::Camera* cam = TheCamera();
  if (!cam) return;
  if (isSafeAreaCamera) cam->viewport = _safeSize();
  else if (useFullSize) cam->viewport = {0, 0, 1, 1};
  else cam->viewport = selfSize();
}

}  // namespace scenes
