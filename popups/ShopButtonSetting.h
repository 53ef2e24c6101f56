// A store product's button in the shop: a coin pack (0..5), the ad removal (6) or the limited
// package's button. It shows the store's localised price, greys itself while the store has no
// product, and starts the purchase; the grant comes from the store's answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/PurchaseStart.h"
#include "services/ShopItemInfo.h"

namespace engine::ui {
class UIImage;
class UIText;
}  // namespace engine::ui

namespace popups {

class ShopButtonSetting : public engine::Component {
 public:
  static constexpr const char* kGraySprite = "ui.button.pressed";

  engine::Handle<engine::ui::UIImage> btn_Image;
  // The store item: 0..5 coin packs of 255000, 142000, 61000, 27500, 11100 and 2000 coins, 6 the
  // ad removal, 7 the saving box.
  int ShopButtonSet = 0;
  engine::Handle<engine::ui::UIText> text_PriceInfo;
  std::optional<services::ShopItemInfo> itemInfo;
  // Run after the limited package is bought from the offer this button opened.
  std::function<void()> act;

  void Init(int num, const char* btnGrayImage);
  void BuyPurchaser();
  void LimitedPackageInit(const char* btnGrayImage, std::function<void()> _act);
  void OpenLimitedPackage();
  bool WantsUpdate() const override { return false; }

  // The analytics event of a store item's purchase start; empty for items without one.
  static std::string PurchaseEvent(int item);

 private:
  void ShowPrice(const char* btnGrayImage);
  // The shop's purchase, or the button's own outside a shop.
  services::PurchaseStart& Purchase();
  services::PurchaseStart ownStart_;
};

}  // namespace popups
