// The daily bonus popup: 200 coins with its first button (and the back key), 400 with its
// second; the first press takes the reward and closes the popup, later presses grant nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "scenes/PopupSetting.h"

namespace rewards {

class DailyBonusPopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Popup_DailyBonus";

  engine::Handle<engine::GameObject> CoinAnimator;
  bool GetTouch = false;

  void PressedBackKey() override { OnClickDailyBonus(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override { CloseHabits(); }
  void OnButtonClick() override { PlayButtonSound(); }

  void OnClickDailyBonus() { Take(200); }
  void GetCoinTwice() { Take(400); }

  static engine::PrefabRef Template();

 private:
  void Take(int coins);
};

}  // namespace rewards
