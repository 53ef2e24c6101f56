/*
 * Maps between screen pixels and world units through a range of -1 to 1 across the viewport, and
 * keeps a list of live cameras from which main picks one. The point conversions and WorldRect
 * share one half-width, orthographicSize times aspect, so they agree on the visible area. Of the
 * transform, the position alone enters the maths.
 */
#include "engine/core/Camera.h"

#include "engine/core/Device.h"

namespace engine {

float Camera::aspect() const {
  float w = Device::ScreenWidth() * viewport.width;
  float h = Device::ScreenHeight() * viewport.height;
  return h > 0 ? w / h : 1.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  float vw = Device::ScreenWidth() * viewport.width, vh = Device::ScreenHeight() * viewport.height;
  float vx = Device::ScreenWidth() * viewport.x, vy = Device::ScreenHeight() * viewport.y;
  // On a 720x1280 screen with the full viewport, size 5 and the camera at the origin, pixel (720,
  // 1280) gives nx = ny = 1, so world (2.8125, 5). An empty viewport gives the centre instead of
  // dividing by zero.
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

namespace {
// Asked for on every tap and by effects placed over the interface, so cameras keep their own list.
std::vector<Camera*>& List() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

Camera::Camera() { List().push_back(this); }
Camera::~Camera() { std::erase(List(), this); }

const std::vector<Camera*>& Camera::All() { return List(); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* cam : List()) {
    if (!cam->isActiveAndEnabled()) continue;
    if (cam->isMain || cam->gameObject().tag == "MainCamera") return cam;
    // Kept as the fallback while the loop goes on, since a marked camera may come later.
    if (!first) first = cam;
  }
  return first;
}

}  // namespace engine
