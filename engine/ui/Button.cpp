/*
 * Turns a pointer click into a call of the bound handlers, with clicks and presses made from code
 * sharing one path and one check.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

// The event data is not needed: which button or position was clicked makes no difference to the
// handlers.
void Button::OnPointerClick(PointerEventData&) { Press(); }

// The check sits here so that code pressing a disabled button is ignored just as a click is.
void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
