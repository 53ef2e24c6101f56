#include "engine/core/Camera.h"

#include "engine/core/Device.h"
#include "engine/core/Runtime.h"

namespace engine {

float Camera::aspect() const {
  float w = Device::ScreenWidth() * viewport.width;
  float h = Device::ScreenHeight() * viewport.height;
  return h > 0 ? w / h : 1.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  float vw = Device::ScreenWidth() * viewport.width, vh = Device::ScreenHeight() * viewport.height;
  float vx = Device::ScreenWidth() * viewport.x, vy = Device::ScreenHeight() * viewport.y;
  float nx = vw > 0 ? (s.x - vx) / vw * 2.f - 1.f : 0.f;
  float ny = vh > 0 ? (s.y - vy) / vh * 2.f - 1.f : 0.f;
  Vec3 c = transform().position();
  return {c.x + nx * orthographicSize * aspect(), c.y + ny * orthographicSize, s.z + c.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 c = transform().position();
  float vw = Device::ScreenWidth() * viewport.width, vh = Device::ScreenHeight() * viewport.height;
  float vx = Device::ScreenWidth() * viewport.x, vy = Device::ScreenHeight() * viewport.y;
  float nx = (w.x - c.x) / (orthographicSize * aspect());
  float ny = (w.y - c.y) / orthographicSize;
  return {vx + (nx + 1.f) * 0.5f * vw, vy + (ny + 1.f) * 0.5f * vh, w.z - c.z};
}

Rect Camera::WorldRect() const {
  Vec3 c = transform().position();
  float hw = orthographicSize * aspect();
  return {c.x - hw, c.y - orthographicSize, hw * 2, orthographicSize * 2};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* cam : Runtime::Get().FindObjectsOfType<Camera>()) {
    if (!cam->enabled()) continue;
    if (cam->isMain || cam->gameObject().tag == "MainCamera") return cam;
    if (!first) first = cam;
  }
  return first;
}

}  // namespace engine
