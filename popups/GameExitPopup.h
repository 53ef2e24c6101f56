// The question whether to quit the game, the world map's answer to the back key. It also leads to
// the maker's other games and carries a native-ad panel; the back key closes it without quitting.
#pragma once

#include "scenes/PopupSetting.h"

namespace popups {

class GameExitPopup : public scenes::PopupSetting {
 public:
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override { OpenHabits(); }
  void OffPopupSetting() override { CloseHabits(); }
  void OnButtonClick() override { PlayButtonSound(); }
  void OnDisable() override;

  void OnClickGameExit();
  void OnClickMoreGame();

  static engine::PrefabRef Template();
};

}  // namespace popups
