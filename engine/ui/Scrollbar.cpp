/*
 * Keeps a value and a handle size, both 0..1, and shows them through the handle's anchors. Pointer
 * input goes through SetFromPointer, which inverts the placement done in UpdateVisuals, and then
 * through Set, which clamps, redraws and notifies only on a change.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void Scrollbar::SetSize(float s) {
  size_ = Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = Clamp01(v);
  // Redraws even for an equal value, since direction or handleRect may have been changed directly.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.Get();
  if (!h) return;
  bool vertical = direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
  bool reverse = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  float t = reverse ? 1 - value_ : value_;
  // The handle travels only over the part it does not cover: size 0.2 and value 0.5 give anchors
  // 0.4 to 0.6.
  float start = t * (1 - size_);
  Vec2 mn = h->anchorMin, mx = h->anchorMax;
  if (vertical) {
    mn.y = start;
    mx.y = start + size_;
  } else {
    mn.x = start;
    mx.x = start + size_;
  }
  h->SetAnchors(mn, mx);
}

void Scrollbar::SetFromPointer(Vec2 screen) {
  RectTransform* area = handleRect.Get() ? handleRect.Get()->parentRect() : nullptr;
  if (!area) area = gameObject().GetComponent<RectTransform>();
  Rect r = area->ScreenRect();
  bool vertical = direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
  bool reverse = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  float len = (vertical ? r.height : r.width) * (1 - size_);
  // A handle filling the whole bar has nowhere to go.
  if (len <= 0) return;
  // The handle's centre follows the finger.
  float pos = vertical ? screen.y - r.y : screen.x - r.x;
  float full = vertical ? r.height : r.width;
  // On a track of 100 with size 0.2, a pointer at 50 gives (50 - 10) / 80 = 0.5.
  float t = Clamp01((pos - full * size_ / 2) / len);
  SetValue(reverse ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine::ui
