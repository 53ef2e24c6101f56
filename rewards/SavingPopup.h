// The saving box popup: the coins in the box against its 4,000, a fill, and the buy button, shown
// only once the box is full (a greyed one below that). With the store's product information the
// price is shown and a press buys the box; the store's grant pays the box's package and empties
// it, and the popup follows the stored coins. Without the information the greyed button tells
// the player there is no connection.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"
#include "services/PurchaseStart.h"
#include "services/ShopItemInfo.h"

namespace engine::ui {
class UIImage;
class UIText;
}  // namespace engine::ui

namespace rewards {

class SavingPopup : public scenes::PopupSetting {
 public:
  engine::Handle<engine::ui::UIImage> savingGauge_Front;
  engine::Handle<engine::GameObject> PurchaserButton_normal, PurchaserButton_gray;
  std::vector<engine::Handle<engine::ui::UIText>> purchaserPriceText;
  engine::Handle<engine::ui::UIText> savingBoxInfomation, mySavingGoldText, coinCountText;
  int savingCoin = -1;
  std::optional<services::ShopItemInfo> itemInfo;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  void Update() override;
  bool WantsUpdate() const override { return true; }

  void CheckSavingCoin();
  void BuyPurchaser();
  // The greyed button: without the store it says so (unless the store has started since);
  // below a full box it does nothing.
  void PressGray();

  static engine::PrefabRef Template();

 private:
  // The store's product and its price on the buttons; none while the store has no information.
  void LookUp();
  bool closed_ = false;
  services::PurchaseStart purchase_;
};

}  // namespace rewards
