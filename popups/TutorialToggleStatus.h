// One entry of the tutorial list: its toggle, the frame shown while it is the chosen one, and
// the demonstration it stands for. Switched on, it shows its frame and has the list play its
// demonstration with the explanation term; switched off, it hides its frame.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Toggle;
}

namespace popups {

class TutorialPopup;

class TutorialToggleStatus : public engine::Component {
 public:
  engine::Handle<TutorialPopup> _tutorialMaster;
  engine::Handle<engine::GameObject> _activeObject;
  engine::Handle<engine::ui::Toggle> _toggle;
  int number = 0;

  void OnClickToggle(const std::string& TermName);
  bool WantsUpdate() const override { return false; }
};

}  // namespace popups
