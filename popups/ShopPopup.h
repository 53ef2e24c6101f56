// The shop: seven item packages and the single boosters on one tab, the six coin packs and the ad
// removal on the other, and a button for the limited package. Prices come from the store; a
// purchase is started here and granted by the store's answer, whose coins the coin-gain popup
// shows. Opening it brings the limited offer once a day (unless the player muted it for the
// week). The world map's coin button opens a coins-only variant.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"
#include "services/PurchaseStart.h"

namespace engine::ui {
class Button;
class UIImage;
class UIText;
}  // namespace engine::ui
namespace scenes {
class UserGold;
}

namespace popups {

class PackageSetting;
class ShopButtonSetting;
class ShopItemScript;

class ShopPopup : public scenes::PopupSetting {
 public:
  enum class EShopKind { PACKAGE = 0, COIN = 1 };
  static constexpr float kOfferDelay = 0.5f;

  const char* packageBtnGraySprite = "ui.button.pressed";
  engine::Handle<engine::GameObject> Restory;
  engine::Handle<scenes::UserGold> Gold;
  std::vector<engine::Handle<engine::ui::UIText>> TotalGoldValue, BonusGoldValue;
  engine::Handle<engine::GameObject> adsFreeGrayButton, adsFreeNormalButton;
  // By item number: coins, hammer, cross, bomb, colour.
  std::vector<const char*> EUseItemSprites;
  std::vector<engine::Handle<PackageSetting>> packages;
  std::vector<engine::Handle<ShopButtonSetting>> PurchaserItems;
  std::vector<engine::Handle<ShopItemScript>> itemScripts;
  std::vector<engine::Handle<engine::GameObject>> packageLists, goldShopLists;
  engine::Handle<engine::ui::UIImage> packageListButton, coinListButton;
  std::array<const char*, 2> listButtonSprites{"ui.button.normal", "ui.button.pressed"};
  engine::Handle<ShopButtonSetting> limitedPackageObj;
  // The purchase of whichever row or pack was pressed: one at a time.
  services::PurchaseStart purchase;

  // The store's coins of pack i (0..5) and the bonus of pack i (0..4).
  static const char* CoinText(int pack);
  static const char* BonusText(int pack);

  void ChangeShopList(EShopKind kind);
  static constexpr engine::Color kTabDimmed{0.55f, 0.55f, 0.55f, 1};
  void SetLimitedPackageStatus();
  const char* GetSpriteOrNull(int num) const;
  EShopKind Shown() const { return shown_; }

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  void Update() override;
  bool WantsUpdate() const override { return true; }

 private:
  engine::Routine OfferOfTheDay();
  void ShowTab(engine::ui::UIImage& tab, bool selected) const;
  EShopKind shown_ = EShopKind::PACKAGE;
};

}  // namespace popups
