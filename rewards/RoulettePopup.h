// The prize wheel's popup. The free spin and, once it is used and while an ad may be shown, the
// ad spin each draw a sector by weight, grant its prize at once and then turn the wheel along an
// easing curve so that it stops inside that sector after two or three full turns; the prize is
// shown until the player collects it. While a spin runs or its prize is shown the popup cannot
// be closed. After the free spin the ad spin is offered; after the ad spin the popup closes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "rewards/RouletteRules.h"
#include "rewards/RouletteTable.h"
#include "scenes/PopupSetting.h"

namespace rewards {

class RoulettePopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Popup_Roulette";

  engine::Handle<engine::GameObject> MoreAdsButton, MoreNoAdsButton, SpinButton, GetItemButton, X_Button;
  engine::Handle<engine::GameObject> RouletteBase;
  std::vector<float> ItemList;
  // The prize display: its root, picture and amount.
  engine::Handle<engine::GameObject> animationGetItem;
  engine::Handle<engine::ui::UIImage> getItemImage;
  engine::Handle<engine::ui::UIText> getItemText;
  engine::Handle<engine::GameObject> getItemParticle;
  float spinSeconds = 4;
  double coolTime = 3600;

  float deg = 0;
  bool isSpining = false;
  bool _ShowAdsSpin = false;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  // The wheel's buttons click with the popup sound.
  void OnButtonClick() override { PlayPopupSound(); }
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override;

  void CheckProgress(bool isDailyRoulette);
  void OnClickButtonSpin();
  void OnClickAdsOneMore();
  void OnClickGetItem();
  void CancelReward();

  // The last spin of this popup (sector 0 before the first) and the wheel's angle now.
  const RouletteRules::Spin& LastSpin() const { return spin_; }
  float WheelAngle() const;
  int Spins() const { return spins_; }
  bool PrizeShown() const { return prizeShown_; }

  static engine::PrefabRef Template(const RouletteTable& table);

 private:
  engine::Routine SpinRoutine();
  void SetWheel(float angle);
  void ShowOnly(engine::GameObject* button, bool on);

  RouletteRules::Spin spin_{};
  int spins_ = 0;
  bool prizeShown_ = false;
};

}  // namespace rewards
