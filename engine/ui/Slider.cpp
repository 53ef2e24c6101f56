/*
 * Holds a value within a range and mirrors it in the anchors of a fill and a handle. Changes by
 * code, pointer or new limits all pass through Set, which clamps, redraws and then notifies if the
 * value differs. Pointer positions become a fraction of the track before being mapped to the
 * range.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

float Slider::Clamped(float v) const {
  // Limits may be given in reverse, while std::clamp requires lo <= hi.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
  min_ = v;
  // A value outside the new limit is pulled in, and listeners hear of it: lowering the maximum
  // from 10 to 5 turns 8 into 5.
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  whole_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (std::fabs(max_ - min_) < 1e-6f) return 0.f;
  // Also works for reversed limits: min 10, max 0 and value 2 give -8 / -10 = 0.8.
  return Clamp01((value_ - min_) / (max_ - min_));
}
void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, Clamp01(t))); }

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto set = [&](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* f = fillRect.Get()) {
    Vec2 mn = f->anchorMin, mx = f->anchorMax;
    // A reversed fill grows from the far end: t 0.3 spans 0.7 to 1.
    if (reverse) {
      set(mn, 1 - t);
      set(mx, 1);
    } else {
      set(mn, 0);
      set(mx, t);
    }
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.Get()) {
    Vec2 mn = h->anchorMin, mx = h->anchorMax;
    // Both anchors meet at one point, so the handle moves without being stretched along the axis.
    float at = reverse ? 1 - t : t;
    set(mn, at);
    set(mx, at);
    h->SetAnchors(mn, mx);
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The track is the handle's parent when there is one, else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.Get()) track = h->parentRect();
  // Without a handle, the fill's parent serves as the track.
  if (!track && fillRect.Get()) track = fillRect.Get()->parentRect();
  if (!track) track = gameObject().GetComponent<RectTransform>();
  Rect r = track->ScreenRect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float len = vertical ? r.height : r.width;
  if (len <= 0) return;
  float t = vertical ? (screen.y - r.y) / len : (screen.x - r.x) / len;
  t = Clamp01(t);
  SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base call comes first to record the press and tint; the value then jumps to the pointer
  // without waiting for a drag.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine::ui
