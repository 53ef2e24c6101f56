#include "editor/PageObjectDrag.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace editor {

namespace ui = engine::ui;

namespace {

// The page object a drag acts on, and the pointer's move in its parent's units.
ui::RectTransform* Target(PageObjectDrag& d) {
  engine::GameObject* g = d.resize ? d.gameObject().parent() : &d.gameObject();
  return g ? &ui::EnsureRect(*g) : nullptr;
}

engine::Vec2 LocalDelta(ui::RectTransform& target, const ui::PointerEventData& e) {
  ui::RectTransform* parent = target.parentRect();
  if (!parent) return e.delta;
  return parent->ScreenToLocal(e.position) - parent->ScreenToLocal(e.position - e.delta);
}

}  // namespace

void PageObjectDrag::OnDrag(ui::PointerEventData& e) {
  ui::RectTransform* target = Target(*this);
  if (!target) return;
  const engine::Vec2 d = LocalDelta(*target, e);
  if (!resize) {
    target->SetAnchoredPosition(target->anchoredPosition() + d);
    return;
  }
  // The handle sits on the lower right corner (the lower left of a mirrored decoration).
  const float mirror = target->gameObject().transform().localScale.x < 0 ? -1.f : 1.f;
  const engine::Vec2 before = target->sizeDelta;
  const engine::Vec2 after{std::max(kMinSize, before.x + d.x * mirror), std::max(kMinSize, before.y - d.y)};
  target->sizeDelta = after;
  // The centred object moves by half the growth, so the far corner stays put.
  target->SetAnchoredPosition(target->anchoredPosition() +
                              engine::Vec2{(after.x - before.x) * 0.5f * mirror, -(after.y - before.y) * 0.5f});
}

}  // namespace editor
