// Keeps an open popup inside the device's safe area: the popup's rectangle is pulled in to the
// safe area (its frame centred there, a coin counter tied to its top edge coming down with it)
// and, when its frame with everything hanging off it is taller or wider than the safe area, the
// popup is shrunk to fit. A coin counter standing on its bottom edge below the frame keeps its
// place there and the frame keeps above it. Its dim layer still covers the whole screen. The host adds it to every
// popup built on a panel; it refits whenever the safe area changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace scenes {

class PopupSafeFit : public engine::Component {
 public:
  // Room kept between the frame and the safe area's edges, in canvas units.
  float margin = 24;

  void Fit();
  // Gives a popup built on a panel its fit (once) and fits it now: the host and the opening chain
  // open their popups through this.
  static void Attach(engine::GameObject* popup);
  float Scale() const { return scale_; }

  void LateUpdate() override;

 private:
  engine::Rect fittedTo_{-1, -1, -1, -1};
  bool measured_ = false;
  engine::Rect content_{};  // the frame and what hangs off it, about the popup's centre, unscaled
  // Children tied to the popup's bottom edge outside the frame, with their template positions.
  struct Foot {
    engine::Handle<engine::GameObject> object;
    engine::Vec2 at;
  };
  std::vector<Foot> feet_;
  float footTop_ = 0;  // the highest top of the feet above the bottom edge
  float scale_ = 1;
};

}  // namespace scenes
