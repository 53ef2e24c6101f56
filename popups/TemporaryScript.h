// The play scene's auto switch for test runs, in test builds only ("isAPK" in the build
// options): a small button that turns the auto-play test on or off in the middle of a stage. On, the idle board plays its hinted moves, the mission guide
// and mini tutorials close themselves, and every ended play loads the stage again; the label
// "Auto " says so.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIText.h"

namespace popups {

class TemporaryScript : public engine::Component {
 public:
  engine::Handle<engine::ui::UIText> text;

  void Start() override;
  void OnClickAuto();
  bool WantsUpdate() const override { return false; }

  // Adds the switch to every play scene from now on.
  static void Register();
  static void Build();
};

}  // namespace popups
