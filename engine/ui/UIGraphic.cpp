/*
 * Multiplies colour by tint, then alpha alone by the shown and group fades.
 */
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

Color UIGraphic::DrawColor(float groupAlpha) const {
  Color c = color * tint_;
  c.a *= shown_ * groupAlpha;
  return c;
}

void UIGraphic::Awake() { EnsureRect(gameObject()); }

}  // namespace engine::ui
