/*
 * Sells one booster at a time for coins. Init has to run before BuyItem, as it copies the number
 * from init and fixes the price that the label shows and BuyItem charges.
 */
#include "popups/ShopItemScript.h"

#include <string>

#include "engine/ui/UIText.h"
#include "foundation/ItemPrice.h"
#include "foundation/PlayerData.h"
#include "popups/BoosterPurchase.h"
#include "scenes/PopupManager.h"
#include "services/FirebaseManager.h"

namespace popups {

namespace {
constexpr int kBought = 6;
constexpr int kNoGold = 7;
}  // namespace

void ShopItemScript::Init() {
  itemNumber = init;
  itemPrice = foundation::ItemPrice::ForItem(init);
  if (auto* label = itemPriceText.Get()) label->text = std::to_string(itemPrice);
}

void ShopItemScript::BuyItem() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player || !BoosterPurchase::Valid(itemNumber)) return;
  scenes::PopupManager* host = scenes::PopupManager::instance();
  // Gold equal to the price is enough and leaves 0.
  if (player->Gold() < itemPrice) {
    if (host) host->CallTextLog(kNoGold);
    return;
  }
  player->SetGold(player->Gold() - itemPrice);
  BoosterPurchase::Add(*player, itemNumber, 1);
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Item" + std::to_string(itemNumber + 1) + "_shop_buy");
  // The booster is paid for and added by now; without a host only the message and the counter
  // refresh are left out.
  if (!host) return;
  host->CallTextLog(kBought);
  host->GoldRefresh();
}

}  // namespace popups
