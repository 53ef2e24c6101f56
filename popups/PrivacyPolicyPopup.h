// The consent to the terms of service and the privacy policy: a list of switches the player turns
// on, the regional text beside them and a link to the privacy page. It closes, by its button or
// the back key, only once every switch is on, and then stores the consent of the player's region
// (Korean players' flag apart from everyone else's).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class Toggle;
}

namespace popups {

class PrivacyPolicyPopup : public scenes::PopupSetting {
 public:
  std::vector<engine::Handle<engine::ui::Toggle>> _toggleList;

  void PressedBackKey() override { PrivacyCheck(); }
  void OnPopupSetting() override { OpenHabits(); }
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  // Closes and stores the consent when every switch is on; otherwise nothing happens.
  void PrivacyCheck();
  void PrivacyPolicyOpenRUL();

  static engine::PrefabRef Template(const char* field);
};

}  // namespace popups
