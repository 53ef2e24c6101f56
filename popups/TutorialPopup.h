// The tutorial list: every demonstration of the mini tutorials on one popup, one toggle each (a
// small picture of what it explains); the toggle switched on plays its demonstration in the
// popup's demo panel with its explanation. Opened by the popup host (from the settings and from a
// mini tutorial's "more" button); it holds the board while open and frees it when closed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class LocalizedText;
class Toggle;
}  // namespace engine::ui

namespace popups {

class TutoAnimController;

class TutorialPopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Popup_Tutorial";

  std::vector<engine::Handle<engine::ui::Toggle>> Tutorials;
  engine::Handle<engine::ui::LocalizedText> _tutorialInfo;
  engine::Handle<TutoAnimController> demo;

  static engine::PrefabRef Template();

  // Switches toggle num on when there is one.
  void SetTutorial(int num);
  void ChangeText(const std::string& TermName);
  // Plays demonstration num in the panel (a toggle switched on asks for it).
  void ShowDemonstration(int num);
  // The toggle that is on, or -1.
  int Selected() const;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override { CloseHabits(); }
  void OnButtonClick() override { PlayButtonSound(); }
};

}  // namespace popups
