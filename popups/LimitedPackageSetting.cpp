#include "popups/LimitedPackageSetting.h"

#include "engine/core/Device.h"
#include "engine/ui/UIText.h"
#include "services/Purchaser.h"

namespace popups {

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
    const auto& packages = store->packageInfo();
    if (num < 0 || num >= static_cast<int>(packages.size())) {
      gameObject().SetActive(false);
      return;
    }
    size_t next = 0;
    bool goldShown = false;
    for (const services::BuyItemInfo& line : packages[static_cast<size_t>(num)].buyItems) {
      const bool coins = line.item == board::EUseItem::NONE;
      // The first coin line is the big number; a second one (a bonus) keeps its own words.
      if (coins && _goldIsSpecial && !goldShown) {
        goldShown = true;
        if (auto* label = TotalGoldText.Get()) label->text = line.textValue;
      } else if (next < PackageItemValues.size()) {
        if (auto* label = PackageItemValues[next].Get()) label->text = coins ? line.textValue : CountText(line.textValue);
        ++next;
      }
    }
  }
  itemInfo = store ? store->GetPackageItems(num) : std::nullopt;
  ShowPrice(btnGrayImage);
}

}  // namespace popups
