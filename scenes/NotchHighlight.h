// The shade over the screen's notch area (outside the safe area): it darkens while a popup that
// dims the screen is open, or while the tutorial's dark layer is shown, so the notch strip
// matches the dimmed screen instead of glowing bright beside it. It follows the device's safe
// area as it changes.
#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

namespace scenes {

class NotchHighlight : public engine::Component {
 public:
  static constexpr float kDarkAlpha = 191.f / 255.f;

  engine::Handle<engine::ui::UIImage> image;
  // Must be set; only its presence is needed.
  engine::Handle<engine::ui::UIImage> tutoBackground;
  // The tutorial's dark layer; while it is active the notch area is darkened too.
  engine::Handle<engine::GameObject> tutoObj;
  float tutoAlpha = 0.75f;
  bool isPopupActive = false;
  // Which strip outside the safe area it covers: the top (notch) or the bottom (home bar).
  bool topStrip = true;

  void SetPopupActive(bool value) { isPopupActive = value; }
  void FitToSafeArea();
  void Update() override;

 private:
  // What the overlay was last fitted to: it is fitted again only when the screen or its safe
  // area changes, or when it is given another image.
  engine::Rect fittedTo_{-1, -1, -1, -1};
  unsigned long long seenLayout_ = ~0ull;  // the device's layout changes when last compared
  engine::Handle<engine::ui::UIImage> fittedImage_;
  // The colour last written to the overlay (NaN: none yet, so the first is always rounded).
  engine::Color written_{std::nanf(""), std::nanf(""), std::nanf(""), std::nanf("")};
};

}  // namespace scenes
