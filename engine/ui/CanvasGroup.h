// Fades, locks or lets touches through a whole branch of the interface at once: popups fade in
// with alpha, and a closing popup stops taking presses without touching every control in it.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine::ui
