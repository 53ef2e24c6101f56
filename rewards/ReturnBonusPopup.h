// The return bonus popup: a gift for a player who comes back, 200 coins and one of each booster,
// granted once for good (the stored mark keeps a second press, or a later showing, from paying
// again); it closes a moment after the gift is taken. No table field names it: a scene that
// holds one opens it under its popup host.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "scenes/PopupSetting.h"

namespace scenes {
class PopupManager;
}

namespace rewards {

class ReturnBonusPopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kName = "Popup_ReturnBonus";
  static constexpr float kCloseAfterTake = 1.3f;

  engine::Handle<engine::GameObject> takeButton, exitButton;

  // Binds the two buttons: take the gift, or leave without it.
  void Init();
  void GetReturnBonus();

  // The back key leaves as the exit button does.
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override { OpenHabits(); }
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  static engine::PrefabRef Template();
  // A copy of the template opened on top of the host's popups, its buttons bound.
  static ReturnBonusPopup* Open(scenes::PopupManager& host);

 private:
  engine::Routine CloseSoon();
  bool taken_ = false;
};

}  // namespace rewards
