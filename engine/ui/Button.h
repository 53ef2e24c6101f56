// A pressable control: a press and release on it runs its click handlers, once, when it is
// interactable. Handlers are bound at run time, as popups wire their buttons when they open.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // What a tap does, for code that presses the button itself.
  void Press();
  const char* TypeName() const override { return "Button"; }
};

}  // namespace engine::ui
