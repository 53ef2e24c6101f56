/*
 * Turns the device's safe rectangle into panel anchors; an empty screen or safe area gives the
 * full parent instead.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::AnchorsFor(Rect safe, Vec2 screen, Vec2& mn, Vec2& mx) {
  if (screen.x <= 0 || screen.y <= 0 || safe.width <= 0 || safe.height <= 0) {
    mn = {0, 0};
    mx = {1, 1};
    return;
  }
  // On a 1000 by 2000 screen, a safe area from y 100 to 1900 gives anchors 0.05 and 0.95
  // vertically.
  mn = {safe.x / screen.x, safe.y / screen.y};
  mx = {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y};
}

Rect SafeArea::LayoutKey() {
  const Rect safe = Device::SafeArea();
  // Mixing in a thousandth of the screen size changes the key when only the screen differs.
  return {safe.x, safe.y, safe.width + float(Device::ScreenWidth()) * 1e-3f,
          safe.height + float(Device::ScreenHeight()) * 1e-3f};
}

void SafeArea::Apply(RectTransform& panel) {
  Rect safe = Device::SafeArea();
  Vec2 screen{float(Device::ScreenWidth()), float(Device::ScreenHeight())};
  Vec2 mn, mx;
  AnchorsFor(safe, screen, mn, mx);
  if (safe.width <= 0 || safe.height <= 0) Log::Warning("safe area is empty; the panel fills the screen");
  panel.SetAnchors(mn, mx);
  // With no added size or offset, the panel spans exactly its anchors.
  panel.sizeDelta = {0, 0};
  panel.SetAnchoredPosition({0, 0});
}

}  // namespace engine::ui
