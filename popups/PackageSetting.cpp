/*
 * Init copies a package's lines into the row's labels and pictures, then fetches the store product
 * that sets the button's look. That product, kept in itemInfo, also decides what a press does:
 * without it BuyPurchaser only shows a message. The purchase state is normally the shop's, so rows
 * in one shop share a single wait.
 */
#include "popups/PackageSetting.h"

#include <string>

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "popups/ShopPopup.h"
#include "scenes/PopupManager.h"
#include "services/FirebaseManager.h"
#include "services/Purchaser.h"

namespace popups {

namespace {
constexpr engine::Color kOfflineTint{0.5f, 0.5f, 0.5f, 1};
}  // namespace

// Both "5" and "x5" come out as "x5".
std::string PackageSetting::CountText(const std::string& textValue) {
  return textValue.rfind('x', 0) == 0 ? textValue : "x" + textValue;
}

const services::PackageInfo* PackageSetting::Lines(int num) {
  auto* store = services::Purchaser::GetInstance();
  if (!store) return nullptr;
  const auto& packages = store->packageInfo();
  if (num >= 0 && num < static_cast<int>(packages.size())) return &packages[static_cast<size_t>(num)];
  gameObject().SetActive(false);
  return nullptr;
}

void PackageSetting::Init(int num, const char* btnGrayImage) {
  packageNum = num;
  auto* store = services::Purchaser::GetInstance();
  if (store) {
    const services::PackageInfo* package = Lines(num);
    // A number outside the packages leaves early, with itemInfo and the price as they were.
    if (!package) return;
    // Counts the lines that take a slot; the coin line does not. A coin line and two boosters give
    // 2, so with three slots the last is hidden.
    size_t used = 0;
    for (const services::BuyItemInfo& line : package->buyItems) {
      if (line.item == board::EUseItem::NONE && _goldIsSpecial) {
        if (auto* label = TotalGoldText.Get()) label->text = line.textValue;
        continue;
      }
      if (used < PackageItemImages.size()) {
        const int item = static_cast<int>(line.item);
        if (auto* image = PackageItemImages[used].Get()) {
          ShopPopup* shop = Shop.Get();
          const char* sprite = shop ? shop->GetSpriteOrNull(item) : nullptr;
          // Without a sprite the slot keeps its old picture but is still used up, which keeps
          // pictures and counts on the same index.
          if (sprite) image->sprite = sprite;
        }
      }
      if (used < PackageItemValues.size())
        if (auto* label = PackageItemValues[used].Get()) label->text = CountText(line.textValue);
      ++used;
    }
    for (size_t i = 0; i < PackageItemImages.size(); ++i)
      if (auto* image = PackageItemImages[i].Get())
        if (engine::GameObject* slot = image->gameObject().parent()) slot->SetActive(i < used);
  }
  itemInfo = store ? store->GetPackageItems(num) : std::nullopt;
  ShowPrice(btnGrayImage);
}

void PackageSetting::ShowPrice(const char* btnGrayImage) {
  // Without the store's prices the button is greyed and blank, so it does not pass for a live one;
  // it stays pressable to say that there is no network.
  auto* image = btn_Image.Get();
  if (itemInfo) {
    if (auto* label = text_PriceInto.Get()) label->text = itemInfo->PurchaserPrice;
    // Only the grey picture is replaced, so a button with a different picture of its own keeps it.
    if (image && btnGrayImage && image->sprite == btnGrayImage) image->sprite = "ui.button.normal";
    if (image) image->color = engine::Color::White();
  } else {
    if (auto* label = text_PriceInto.Get()) label->text.clear();
    if (image && btnGrayImage) image->sprite = btnGrayImage;
    if (image) image->color = kOfflineTint;
  }
}

services::PurchaseStart& PackageSetting::Purchase() {
  ShopPopup* shop = Shop.Get();
  // The parent search covers a row whose Shop handle was not set.
  if (!shop) shop = gameObject().GetComponentInParent<ShopPopup>();
  return shop ? shop->purchase : ownStart_;
}

void PackageSetting::BuyPurchaser() {
  auto* store = services::Purchaser::GetInstance();
  if (!itemInfo || !store) {
    if (auto* host = scenes::PopupManager::instance()) host->CallTextLog(5);
    return;
  }
  services::PurchaseStart& start = Purchase();
  // A press during a running purchase is dropped before it is logged or started.
  if (start.Waiting()) return;
  // Package 0 logs "1package_purchase" and package 6 "7package_purchase"; other numbers log
  // nothing. The event is sent before the purchase starts, so it counts attempts, not completed
  // sales.
  if (packageNum >= 0 && packageNum <= 6)
    services::FirebaseManager::GetInstance()->FirebaseLogEvent(std::to_string(packageNum + 1) + "package_purchase");
  start.Buy(itemInfo->PurchaserID, nullptr);
}

}  // namespace popups
