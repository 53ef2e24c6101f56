/*
 * Tracks press and hover flags from pointer events and turns them, together with interactability,
 * into one tint. Handlers change the flags first and then call RefreshTint, which works out the
 * state afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  // Drops a press in progress, so it does not reappear when the control is enabled again.
  if (!v) pressed_ = false;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // The walk includes this object itself; one enabled, non-interactable group anywhere up the
  // chain is enough to lock it.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->interactable) return false;
  return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  RefreshTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  RefreshTint();
}

void Selectable::Awake() {
  EnsureRect(gameObject());
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<UIGraphic>();
}
void Selectable::OnEnable() { RefreshTint(); }
void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  // Looks the graphic up again in case it was added after Awake, but not on an object being
  // destroyed.
  if (!targetGraphic && !gameObject().IsDestroyPending()) targetGraphic = gameObject().GetComponent<UIGraphic>();
  UIGraphic* g = targetGraphic.Get();
  if (!g || !tintTransition) return;
  g->SetTint(!IsInteractable() ? colors.disabled : isPressed() ? colors.pressed : colors.normal);
}

}  // namespace engine::ui
