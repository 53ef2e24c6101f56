/*
 * Reads and writes just the alpha of the object's canvas group, looked up on each call; without a
 * group, reads give opaque white and writes do nothing.
 */
#include "scenes/CanvasGroupFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace scenes {

engine::Color CanvasGroupFade::AnimColor() const {
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  return {1, 1, 1, group ? group->alpha : 1.f};
}

void CanvasGroupFade::SetAnimColor(const engine::Color& color) { SetAnimAlpha(color.a); }

void CanvasGroupFade::SetAnimAlpha(float alpha) {
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) group->alpha = alpha;
}

}  // namespace scenes
