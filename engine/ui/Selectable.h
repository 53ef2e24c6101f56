// The base of controls the player presses (buttons, toggles, sliders, input fields): whether it
// takes input, and the tint its target graphic shows when normal, pressed or disabled. A control
// also stops taking input when a canvas group above it is not interactable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class UIGraphic;

struct ColorBlock {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
 public:
  ColorBlock colors;
  bool tintTransition = true;
  // The graphic that shows the transition; the graphic on this object when not set.
  Handle<UIGraphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable, active, and not locked by a canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_ && hovered_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
  virtual const char* TypeName() const = 0;

 protected:
  void RefreshTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine::ui
