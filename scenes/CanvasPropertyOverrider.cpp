/*
 * Applies the safe-area anchors and the drawing order in one call, to be repeated whenever the
 * safe area or the root's order changes.
 */
#include "scenes/CanvasPropertyOverrider.h"

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace scenes {

void CanvasPropertyOverrider::UpdateCanvasProperty(int rootSortingOrder) {
  if (isSafeCanvas) {
    engine::Vec2 min, max;
    engine::ui::SafeArea::AnchorsFor(engine::Device::SafeArea(),
                                     {static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight())},
                                     min, max);
    engine::ui::RectTransform& rect = engine::ui::EnsureRect(gameObject());
    rect.SetAnchors(min, max);
    // The anchors alone define the area, so any leftover size or offset would push the canvas out
    // of it.
    rect.sizeDelta = {0, 0};
    rect.SetAnchoredPosition({0, 0});
  }
  if (auto* canvas = GetComponent<engine::ui::Canvas>()) {
    canvas->overrideSorting = true;
    canvas->sortingOrder = rootSortingOrder + additionalSortingOrder;
  }
}

}  // namespace scenes
