/*
 * Update does two jobs: it refits the strip through FitToSafeArea when the layout or image has
 * changed, then sets the overlay's shade for this frame. The shade part needs all three handles;
 * the fitting needs only the image.
 */
#include "scenes/NotchHighlight.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace scenes {

namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

void NotchHighlight::FitToSafeArea() {
  engine::ui::UIImage* overlay = image.Get();
  if (!overlay) return;
  const engine::Rect safe = engine::Device::SafeArea();
  const float h = static_cast<float>(std::max(1, engine::Device::ScreenHeight()));
  // With a 2400 pixel screen and a safe area from 100 to 2300, top is about 0.958 and bottom about
  // 0.042. An empty safe area gives a strip of no height.
  const float top = safe.height > 0 ? std::min(1.f, (safe.y + safe.height) / h) : 1.f;
  const float bottom = safe.height > 0 ? std::max(0.f, safe.y / h) : 0.f;
  engine::ui::RectTransform& rect = engine::ui::EnsureRect(overlay->gameObject());
  if (topStrip) rect.SetAnchors({0, top}, {1, 1});
  else rect.SetAnchors({0, 0}, {1, bottom});
  rect.sizeDelta = {0, 0};
  rect.SetAnchoredPosition({0, 0});
}

void NotchHighlight::Update() {
  // The change counter is compared first, and the layout key only when it moved. A new image
  // passes both tests, since it has never been fitted.
  if (const unsigned long long n = engine::Device::LayoutChanges(); n != seenLayout_ || !(fittedImage_ == image)) {
    seenLayout_ = n;
    if (const engine::Rect key = engine::ui::SafeArea::LayoutKey(); !(key == fittedTo_) || !(fittedImage_ == image)) {
      fittedTo_ = key;
      fittedImage_ = image;
      FitToSafeArea();
    }
  }
  engine::ui::UIImage* overlay = image.Get();
  engine::GameObject* tutorial = tutoObj.Get();
  if (!overlay || !tutoBackground.Get() || !tutorial) return;
  // The colour is kept as 8-bit values, as the overlay's picture stores it. A colour this wrote
  // last frame already is such a value, so only a colour written by someone else is rounded.
  engine::Color c = overlay->color;
  if (!SameBits(c.r, written_.r) || !SameBits(c.g, written_.g) || !SameBits(c.b, written_.b)) {
    // For example, 0.5 becomes 128/255, about 0.502.
    auto byte = [](float v) { return std::round(v * 255.f) / 255.f; };
    c.r = byte(c.r);
    c.g = byte(c.g);
    c.b = byte(c.b);
  }
  c.a = isPopupActive || tutorial->activeInHierarchy() ? kDarkAlpha : 0.f;
  overlay->color = c;
  written_ = c;
}

}  // namespace scenes
