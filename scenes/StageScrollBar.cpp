/*
 * Converts between the list's position, which grows downward from 0 to 1, and the handle's height,
 * which grows upward from the bar's foot. A press or drag moves the handle and reports through
 * onValue, while ScrollRectValueChange moves the handle without reporting, so list and bar cannot
 * drive each other in a loop. Update counts idle time until Wake resets it.
 */
#include "scenes/StageScrollBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UIGraphic.h"

namespace scenes {

namespace ui = engine::ui;

float StageScrollBar::Travel() const {
  const ui::RectTransform* handle = ScrollButton.Get();
  float bar = ui::EnsureRect(gameObject()).size().y;
  return std::max(0.f, bar - (handle ? handle->size().y : 0.f));
}

float StageScrollBar::HandleY() const {
  const ui::RectTransform* handle = ScrollButton.Get();
  return handle ? handle->anchoredPosition().y : 0.f;
}

void StageScrollBar::ScrollRectValueChange(float v) {
  ui::RectTransform* handle = ScrollButton.Get();
  if (!handle) return;
  v = std::clamp(v, 0.f, 1.f);
  // With a travel of 300, v = 0.25 puts the handle at 225.
  handle->SetAnchoredPosition({handle->anchoredPosition().x, (1 - v) * Travel()});
}

void StageScrollBar::Wake() {
  ScrollActiveDelay = 0;
  SetShown(true);
}

void StageScrollBar::SetShown(bool on) {
  if (shown_ == on) return;
  shown_ = on;
  // Only the children are switched off; the bar's own object stays active and its graphic goes to
  // alpha 0.
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(on);
  if (auto* img = GetComponent<ui::UIGraphic>()) img->SetShownAlpha(on ? 1.f : 0.f);
}

void StageScrollBar::Jump(engine::Vec2 screen) {
  ui::RectTransform* handle = ScrollButton.Get();
  if (!handle) return;
  Wake();
  ui::RectTransform& bar = ui::EnsureRect(gameObject());
  // The pointer in the bar's own units, measured up from its foot.
  float fromFoot = bar.ScreenToLocal(screen).y - bar.rect().y;
  // Centres the handle on the pointer: with a bar of 400 and a handle of 100, a press 250 up gives
  // y = 200 and reports 1 - 200/300, about 0.33.
  float y = std::clamp(fromFoot - handle->size().y / 2, 0.f, Travel());
  handle->SetAnchoredPosition({handle->anchoredPosition().x, y});
  // A handle as tall as the bar has no travel, and dividing by it must be avoided.
  if (onValue && Travel() > 0) onValue(1 - y / Travel());
}

void StageScrollBar::OnPointerDown(ui::PointerEventData& e) { Jump(e.position); }
void StageScrollBar::OnDrag(ui::PointerEventData& e) { Jump(e.position); }

void StageScrollBar::Update() {
  if (!shown_) return;
  ScrollActiveDelay += engine::Time::deltaTime();
  if (ScrollActiveDelay > kHideAfterSeconds) SetShown(false);
}

}  // namespace scenes
