// The pause of a stage, opened by the back key (and by a return from the background): the board
// is frozen, the tutorial hand hidden and the interstitial timer stopped while it shows. It
// switches music and sound effects, and leaves for the world map or replays the stage, each after
// a paced interstitial; closing it goes back to the stage.
#pragma once

#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class Toggle;
}

namespace popups {

class GamePausePopup : public scenes::PopupSetting {
 public:
  engine::Handle<engine::ui::Toggle> _soundBGM, _soundSFX;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  void OnDisable() override;

  // Bound to both toggles' change.
  void ChangeToggle(engine::ui::Toggle& toggle);
  void OnClickGoMain();
  void OnClickRePlay();

  static engine::PrefabRef Template();

 private:
  bool leaving_ = false;
};

}  // namespace popups
