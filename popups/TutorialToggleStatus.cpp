/*
 * Syncs an entry's frame with its toggle and, only when the toggle is on, passes the term and the
 * number to the tutorial list.
 */
#include "popups/TutorialToggleStatus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "popups/TutorialPopup.h"

namespace popups {

void TutorialToggleStatus::OnClickToggle(const std::string& TermName) {
  engine::ui::Toggle* toggle = _toggle.Get();
  const bool on = toggle && toggle->isOn();
  // Runs before the early return, so an entry that is switched off still hides its frame.
  if (engine::GameObject* frame = _activeObject.Get()) frame->SetActive(on);
  if (!on) return;
  if (TutorialPopup* list = _tutorialMaster.Get()) {
    list->ChangeText(TermName);
    list->ShowDemonstration(number);
  }
}

}  // namespace popups
