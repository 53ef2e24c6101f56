// The limited offer: the limited package in a popup of its own, brought by the world map's
// opening chain, by the shop once a day and by the fail result, with a "don't show for a week"
// tick box. A purchase marks the package bought for the day, runs the opener's follow-up once and
// closes the offer two seconds later; a refused purchase leaves it open. However it closes (its
// close button, the back key, the close after a purchase) it runs its opener's exit action once
// (the fail result's way to the map or the replay) and lets the opening chain go on.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"
#include "services/PurchaseStart.h"

namespace popups {

class LimitedPackageSetting;

class LimitedShopPopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Popup_LimitedShop";
  static constexpr int kPackage = 7;
  static constexpr float kCloseAfterPurchase = 2.f;

  engine::Handle<LimitedPackageSetting> limitedPackage;
  engine::Handle<engine::GameObject> obj_TickBox, obj_Tick;
  bool isBought = false;

  void GetPurchaseAction(std::function<void()> act) { purchase_Act = std::move(act); }
  void GetExitAction(std::function<void()> act) { exit_Act = std::move(act); }

  void TickBox(bool isOpening);
  void DontShowUpForWeek();
  void PurchaseItem();
  // The end of its closing: the opening chain goes on, the week's skip starts when ticked.
  void Exit();

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override;
  void OnDestroy() override;

  static engine::PrefabRef Template();

 private:
  engine::Routine CloseSoon();
  std::function<void()> purchase_Act, exit_Act;
  bool exited_ = false;
  bool ticked_ = false;
  services::PurchaseStart purchase_;
};

}  // namespace popups
