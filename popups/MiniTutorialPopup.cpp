/*
 * Builds the mini tutorial popup and plays the demonstration it is told to. Each template is built
 * alike apart from its name; the number arrives later as a message, goes from Receive to
 * OnTutorial and on to the animator that Template stored. Opening must therefore be followed by
 * that message for a particular demonstration to be chosen.
 */
#include "popups/MiniTutorialPopup.h"

#include "editor/EditorAutoModeControll.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "popups/TutoAnimController.h"
#include "popups/TutorialTemplates.h"

namespace popups {

engine::PrefabRef MiniTutorialPopup::Template(int n) {
  // A negative n gives the bare name, so -1 becomes "Popup_MiniTutorial" while 3 becomes
  // "Popup_MiniTutorial_3".
  const std::string name = n < 0 ? std::string(kField) : std::string(kField) + "_" + std::to_string(n);
  return engine::MakePrefab(name, [](engine::GameObject& g) {
    scenes::PopupPanel::Root(g);
    auto* popup = g.AddComponent<MiniTutorialPopup>();
    engine::GameObject& panel = scenes::PopupPanel::Panel(g, {920, 1180});
    scenes::PopupPanel::Term(panel, "Title", "HowToPlay", {0, 490}, {700, 100}, 60);
    popup->_tutorialAnimator = TutorialTemplates::Demonstration(panel, {0, 120});
    // The listeners keep a handle instead of a pointer, so a press that comes after the popup is
    // gone finds null and does nothing.
    engine::Handle<MiniTutorialPopup> self(popup);
    engine::ui::Button& more = scenes::PopupPanel::Button(panel, "MoreButton", "MoreTutorials", {-200, -470}, {360, 120});
    more.onClick.AddListener([self] {
      if (MiniTutorialPopup* p = self.Get()) {
        p->OnButtonClick();
        p->OnClickMoreTutorial();
      }
    });
    engine::ui::Button& ok = scenes::PopupPanel::Button(panel, "OkButton", "OK", {200, -470}, {300, 120});
    engine::ui::Button& close = scenes::PopupPanel::CloseButton(panel);
    for (engine::ui::Button* b : {&ok, &close})
      b->onClick.AddListener([self] {
        if (MiniTutorialPopup* p = self.Get()) {
          p->OnButtonClick();
          p->OffPopupSetting();
        }
      });
  });
}

void MiniTutorialPopup::OnTutorial(int num) {
  if (TutoAnimController* anim = _tutorialAnimator.Get()) anim->OnWhatTutorial(num);
}

bool MiniTutorialPopup::Receive(std::string_view call, const std::vector<engine::MessageArg>& args) {
  // The message must carry exactly one int. Any other shape goes to the base class, whose answer
  // is returned.
  if (call == scenes::PopupCalls::kOnTutorial && args.size() == 1 && std::holds_alternative<int>(args[0])) {
    OnTutorial(std::get<int>(args[0]));
    return true;
  }
  return PopupSetting::Receive(call, args);
}

void MiniTutorialPopup::OnPopupSetting() {
  OpenHabits();
  // The auto-play test plays on; a popup waiting for a tap would stop it.
  if (editor::EditorAutoModeControll::_isAutoMode) OffPopupSetting();
}

void MiniTutorialPopup::OnClickMoreTutorial() {
  // The host is taken before the popup closes, so the tutorial list can still be opened
  // afterwards.
  scenes::PopupManager* host = Host();
  OffPopupSetting();
  if (host) host->OnClickTutorial();
}

}  // namespace popups
