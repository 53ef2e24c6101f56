// One mini tutorial: a popup over the board with a short looping demonstration of a piece,
// special or obstacle, its explanation, a button to the whole tutorial list and a close button.
// The popup host opens template n of its mini-tutorial list and hands it n ("OnTutorial"). It
// holds the board while open and frees it when closed; during the editor's auto-play it closes
// at once.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace popups {

class TutoAnimController;

class MiniTutorialPopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Popup_MiniTutorial";

  engine::Handle<TutoAnimController> _tutorialAnimator;

  // The template the host's list holds for demonstration n (any n shows what it is handed).
  static engine::PrefabRef Template(int n);

  void OnTutorial(int num);
  void OnClickMoreTutorial();

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override { CloseHabits(); }
  void OnButtonClick() override { PlayButtonSound(); }
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override;
};

}  // namespace popups
