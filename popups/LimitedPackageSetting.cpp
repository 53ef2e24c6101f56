/*
 * Fills the limited package's row from the store's data. Start adds the old price and then runs
 * Init, which spreads the package's lines over the large coin label and the small slots, hides the
 * slots left over and has the price shown. Init can be run again on the same row.
 */
#include "popups/LimitedPackageSetting.h"

#include "engine/core/Device.h"
#include "engine/ui/Localize.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "popups/BoosterPurchase.h"
#include "services/Purchaser.h"

namespace popups {

// Puts a comma wherever a multiple of three digits remains: 1234567 gets one before the 2 and one
// before the 5. The i > 0 test keeps 100 from starting with a comma.
std::string LimitedPackageSetting::Thousands(int value) {
  std::string digits = std::to_string(value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Offline or without a store nothing is filled, the package lines included.
void LimitedPackageSetting::Start() {
  auto* store = services::Purchaser::GetInstance();
  if (!engine::Device::NetworkReachable() || !store) return;
  if (auto old = store->GetItems(purchaserOldID))
    if (auto* label = oldPrice.Get()) label->text = old->PurchaserPrice;
  Init(purchaserID, nullptr);
}

void LimitedPackageSetting::Init(int num, const char* btnGrayImage) {
  packageNum = num;
  auto* store = services::Purchaser::GetInstance();
  if (store) {
    const services::PackageInfo* package = Lines(num);
    // An unknown package leaves the row and its price as they were.
    if (!package) return;
    // Counts the small slots used, with one index for picture and text. With _goldIsSpecial set,
    // coins and two boosters fill the large label and slots 0 and 1; slot 2 is then cleared.
    size_t next = 0;
    bool goldShown = false;
    for (const services::BuyItemInfo& line : package->buyItems) {
      const bool coins = line.item == board::EUseItem::NONE;
      // The first coin line is the big number; a further one is a bonus of coins.
      if (coins && _goldIsSpecial && !goldShown) {
        goldShown = true;
        if (auto* label = TotalGoldText.Get()) label->text = line.textValue;
        continue;
      }
      // Lines beyond the last slot are dropped.
      if (next >= PackageItemValues.size()) break;
      if (auto* label = PackageItemValues[next].Get())
        label->text = coins ? engine::ui::Localize::Format("BonusCoins", Thousands(line.intValue)) : CountText(line.textValue);
      if (next < PackageItemImages.size())
        if (auto* image = PackageItemImages[next].Get())
          image->sprite = coins ? "ui.coin" : BoosterPurchase::Picture(static_cast<int>(line.item) - 1);
      ++next;
    }
    // Slots the package does not fill are not shown.
    for (size_t i = next; i < PackageItemValues.size(); ++i)
      if (auto* label = PackageItemValues[i].Get()) label->text.clear();
    for (size_t i = 0; i < PackageItemImages.size(); ++i)
      if (auto* image = PackageItemImages[i].Get()) image->gameObject().SetActive(i < next);
  }
  itemInfo = store ? store->GetPackageItems(num) : std::nullopt;
  ShowPrice(btnGrayImage);
}

}  // namespace popups
