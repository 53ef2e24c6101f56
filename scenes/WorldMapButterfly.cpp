/*
 * Passes the clip's tint to the UIImage on the same object; without one, reads give white and
 * writes do nothing.
 */
#include "scenes/WorldMapButterfly.h"

#include "engine/ui/UIImage.h"

namespace scenes {

engine::Color WorldMapButterfly::AnimColor() const {
  const auto* img = GetComponent<engine::ui::UIImage>();
  return img ? img->color : engine::Color::White();
}

void WorldMapButterfly::SetAnimColor(const engine::Color& color) {
  if (auto* img = GetComponent<engine::ui::UIImage>()) img->color = color;
}

}  // namespace scenes
