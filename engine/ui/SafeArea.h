// Fits a panel to the device's safe area (the part of the screen no notch or rounded corner
// covers): its anchors become the safe rectangle as fractions of the screen, so everything laid
// out inside it stays visible. The panel should fill its canvas otherwise (offsets of zero).
#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class SafeArea {
 public:
  // Anchors (min, max) of the safe rectangle for a screen of the given size.
  static void AnchorsFor(Rect safe, Vec2 screen, Vec2& anchorMin, Vec2& anchorMax);
  // Applies Device::SafeArea() to the panel: anchors as above, offsets zero.
  static void Apply(RectTransform& panel);
  // The safe area and the screen's size in one value: a layout fitted to them is redone when it
  // changes.
  static Rect LayoutKey();
  // The strip along the screen's bottom that the ad network's banner takes in the play scene, in
  // canvas units of the 1080-wide reference. The stage's own controls stay above it: a press
  // there lands on the ad.
  static constexpr float kBannerHeight = 100;
};

}  // namespace engine::ui
