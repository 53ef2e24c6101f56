// One package row of the shop: what the package holds (its coins in large type, each booster with
// its picture and count), the store's price on its button, grey while the store has no product,
// and the purchase on a press.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/PackageInfo.h"
#include "services/PurchaseStart.h"
#include "services/ShopItemInfo.h"

namespace engine::ui {
class UIImage;
class UIText;
}  // namespace engine::ui

namespace popups {

class ShopPopup;

class PackageSetting : public engine::Component {
 public:
  engine::Handle<engine::ui::UIImage> btn_Image;
  engine::Handle<ShopPopup> Shop;
  engine::Handle<engine::ui::UIText> TotalGoldText;
  engine::Handle<engine::ui::UIText> text_PriceInto;
  std::vector<engine::Handle<engine::ui::UIImage>> PackageItemImages;
  std::vector<engine::Handle<engine::ui::UIText>> PackageItemValues;
  // The package's coin line goes to TotalGoldText, not to a slot.
  bool _goldIsSpecial = true;
  std::optional<services::ShopItemInfo> itemInfo;
  int packageNum = 0;

  virtual void Init(int num, const char* btnGrayImage);
  void BuyPurchaser();
  bool WantsUpdate() const override { return false; }

  // "x" and the count as a slot shows it (the data may carry the "x" already).
  static std::string CountText(const std::string& textValue);

 protected:
  // The price from the store, or the grey button without a product.
  void ShowPrice(const char* btnGrayImage);
  // The package's lines; null without a store, and null with the row hidden for a number past
  // the configured packages.
  const services::PackageInfo* Lines(int num);
  // The shop's purchase, or the row's own outside a shop.
  services::PurchaseStart& Purchase();

 private:
  services::PurchaseStart ownStart_;
};

}  // namespace popups
