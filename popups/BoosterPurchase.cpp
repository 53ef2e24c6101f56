/*
 * Maps a booster number to its texts, its picture and its count in PlayerData, and raises that
 * count for coins or for an ad. The tables and both switches share the order 0 to 3, so a new
 * booster needs an entry in each. BuyFour and GrantOne check the number first, then change the
 * count through Add.
 */
#include "popups/BoosterPurchase.h"

#include "engine/core/Log.h"
#include "foundation/PlayerData.h"

namespace popups {

namespace {
constexpr const char* kNames[BoosterPurchase::kCount] = {"Hammer", "Cross Bomb", "Circular bomb", "Rainbow Bomb"};
constexpr const char* kInfos[BoosterPurchase::kCount] = {"HammerInfo", "CrossBombInfo", "CircleBombInfo", "RainbowBombInfo"};
constexpr const char* kPictures[BoosterPurchase::kCount] = {"ui.booster.HAMMER", "ui.booster.CROSS", "ui.booster.BOMB",
                                                            "ui.booster.COLOR"};
}  // namespace

const char* BoosterPurchase::NameTerm(int b) { return Valid(b) ? kNames[b] : ""; }
const char* BoosterPurchase::InfoTerm(int b) { return Valid(b) ? kInfos[b] : ""; }
const char* BoosterPurchase::Picture(int b) { return Valid(b) ? kPictures[b] : ""; }

int BoosterPurchase::Owned(const foundation::PlayerData& p, int b) {
  switch (b) {
    case 0: return p.ItemHammer();
    case 1: return p.ItemCross();
    case 2: return p.ItemBomb();
    case 3: return p.ItemColor();
    default: return 0;
  }
}

// An unknown number changes nothing and reports nothing, so a caller that needs an answer has to
// test Valid first.
void BoosterPurchase::Add(foundation::PlayerData& p, int b, int amount) {
  switch (b) {
    case 0: p.SetItemHammer(p.ItemHammer() + amount); break;
    case 1: p.SetItemCross(p.ItemCross() + amount); break;
    case 2: p.SetItemBomb(p.ItemBomb() + amount); break;
    case 3: p.SetItemColor(p.ItemColor() + amount); break;
    default: break;
  }
}

BoosterPurchase::Answer BoosterPurchase::BuyFour(foundation::PlayerData& p, int b) {
  if (!Valid(b)) {
    engine::Log::Warning("BoosterPurchase: no booster ", b, " to buy");
    return Answer::Refused;
  }
  const int price = kBundlePrices[static_cast<size_t>(b)];
  // Coins equal to the price are enough: 1000 coins buy four hammers and leave 0. Testing before
  // SetGold keeps coins and counts untouched on NeedShop.
  if (p.Gold() < price) return Answer::NeedShop;
  p.SetGold(p.Gold() - price);
  Add(p, b, kBundle);
  return Answer::Bought;
}

BoosterPurchase::Answer BoosterPurchase::GrantOne(foundation::PlayerData& p, int b) {
  if (!Valid(b)) return Answer::Refused;
  Add(p, b, 1);
  return Answer::Bought;
}

}  // namespace popups
