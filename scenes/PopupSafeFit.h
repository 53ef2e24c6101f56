// Keeps an open popup inside the device's safe area: the popup's rectangle is pulled in to the
// safe area (its frame centred there, a coin counter tied to its top edge coming down with it)
// and, when its frame with everything hanging off it is taller or wider than the safe area, the
// popup is shrunk to fit. Its dim layer still covers the whole screen. The host adds it to every
// popup built on a panel; it refits whenever the safe area changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace scenes {

class PopupSafeFit : public engine::Component {
 public:
  // Room kept between the frame and the safe area's edges, in canvas units.
  float margin = 24;

  void Fit();
  float Scale() const { return scale_; }

  void LateUpdate() override;

 private:
  engine::Rect fittedTo_{-1, -1, -1, -1};
  bool measured_ = false;
  engine::Rect content_{};  // the frame and what hangs off it, about the popup's centre, unscaled
  float scale_ = 1;
};

}  // namespace scenes
