// The hot-time popup: a randomly drawn coin amount and two buttons, take the coins or watch a
// rewarded ad for a multiplied amount. The first taken reward is granted once, the claim time of
// the open window is stored, and the popup closes once the coin-gain popup has played; an ad that
// does not pay leaves both buttons usable. The back key leaves it open. It is the last popup of
// the opening chain, which it releases when it closes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIText.h"
#include "scenes/PopupSetting.h"
#include "scenes/UserGold.h"

namespace rewards {

enum class HotTimePopupSTATE { NONE = 0, GET_REWARD = 1 };
enum class GETBUTTONTYPE { NONE = 0, NORMAL = 1, REWARDED_AD = 2, _MAX = 3 };

class HotTimePopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Pop_HotTime";

  engine::Handle<scenes::UserGold> Gold;
  engine::Handle<engine::ui::UIText> rewardGold_txt;
  HotTimePopupSTATE pop_state = HotTimePopupSTATE::NONE;

  float RewardGold() const { return rewardGold_; }
  int Granted() const { return granted_; }

  void PressedBackKey() override;
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  // A button's press: the reward of rewardGold x nTimes by the button's way.
  void OnClickGetButton(GETBUTTONTYPE type, float nTimes);

  static engine::PrefabRef Template();

 private:
  void Grant(float nTimes);
  engine::Routine CloseAfterCoins();
  float rewardGold_ = 0;
  int granted_ = 0;
  bool registered_ = false;
};

}  // namespace rewards
