// The tutorials' popup templates: the tutorial list, the mini tutorial and one mini tutorial per
// demonstration for the host's list, registered once at start for every scene's template
// table; and the demonstration panel both popups show (the demo board with its explanation).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace popups {

class TutoAnimController;

class TutorialTemplates {
 public:
  static void Register();
  // The demo board with its frame and the explanation label under it, centred at `at`.
  static engine::Handle<TutoAnimController> Demonstration(engine::GameObject& parent, engine::Vec2 at);
};

}  // namespace popups
