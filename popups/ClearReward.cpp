/*
 * Pays for a won stage and for the special ad by writing straight into PlayerData, and returns a
 * Grant telling the caller what was given. GrantClear draws an index into items by weight; handing
 * that index to SpecialAdPayout pays the same entry again. Both leave the table itself unchanged.
 */
#include "popups/ClearReward.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/PlayerData.h"
#include "popups/WeightedDraw.h"

namespace popups {

using board::EUseItem;

// Entry i of weights belongs to entry i of items, so the two lists must change together. The
// weights add up to 100: 40 for coins, 15 for each booster.
ClearReward ClearReward::Standard() {
  ClearReward r;
  r.items = {{EUseItem::NONE, 100}, {EUseItem::HAMMER, 1}, {EUseItem::CROSS, 1}, {EUseItem::BOMB, 1}, {EUseItem::COLOR, 1}};
  r.weights = {40, 15, 15, 15, 15};
  return r;
}

void ClearReward::Add(foundation::PlayerData& p, EUseItem item, int amount) {
  switch (item) {
    case EUseItem::NONE: p.SetGold(p.Gold() + amount); break;
    case EUseItem::HAMMER: p.SetItemHammer(p.ItemHammer() + amount); break;
    case EUseItem::CROSS: p.SetItemCross(p.ItemCross() + amount); break;
    case EUseItem::BOMB: p.SetItemBomb(p.ItemBomb() + amount); break;
    case EUseItem::COLOR: p.SetItemColor(p.ItemColor() + amount); break;
  }
}

std::string ClearReward::Picture(EUseItem item) {
  switch (item) {
    case EUseItem::HAMMER: return "ui.booster.HAMMER";
    case EUseItem::CROSS: return "ui.booster.CROSS";
    case EUseItem::BOMB: return "ui.booster.BOMB";
    case EUseItem::COLOR: return "ui.booster.COLOR";
    case EUseItem::NONE: break;
  }
  return "ui.coin";
}

ClearReward::Grant ClearReward::GrantClear(foundation::PlayerData& player, int stage, int stars, int beforeStars) const {
  Grant g;
  // The stars from before this clear decide, so the caller must read them before
  // SetLevelStartCount below runs. Stage 30 with 0 earlier stars draws a special reward; stage 31,
  // or stage 30 with 2 stars, does not.
  const bool firstClear = beforeStars == 0;
  if (firstClear && stage > 0 && stage % kSpecialStageEvery == 0) {
    const int index = WeightedDraw::Draw(weights);
    if (index >= 0 && index < static_cast<int>(items.size())) {
      g.specialIndex = index;
      g.specialAmount = items[static_cast<size_t>(index)].amount;
      Add(player, items[static_cast<size_t>(index)].useItem, g.specialAmount);
    } else {
      engine::Log::Warning("ClearReward: the special reward table draws nothing; stage ", stage, " gets its coins only");
    }
  }
  // A special draw of coins comes on top and shows only in specialAmount: a first clear of stage
  // 15 that draws entry 0 adds 100 + 20 gold, while coins stays 20.
  g.coins = firstClear ? kFirstClearCoins : kReplayCoins;
  player.SetGold(player.Gold() + g.coins);
  player.SetLevelStartCount(stage, stars);
  return g;
}

ClearReward::Grant ClearReward::SpecialAdPayout(foundation::PlayerData& player, int drawnIndex) const {
  Grant g;
  if (drawnIndex >= 0 && drawnIndex < static_cast<int>(items.size())) {
    const Item& item = items[static_cast<size_t>(drawnIndex)];
    g.specialIndex = drawnIndex;
    g.specialAmount = item.amount;
    if (item.useItem == EUseItem::NONE) g.coins = item.amount;
    Add(player, item.useItem, item.amount);
    return g;
  }
  // Reached when no special reward was drawn, as with index -1. The weights play no part here, and
  // 0 pays kSpecialAdCoins instead of the table's own coin amount.
  const int k = engine::Random::Range(0, 5);
  if (k == 0 || static_cast<int>(items.size()) <= k) {
    if (k != 0) engine::Log::Warning("ClearReward: the reward table has no entry ", k, "; the special ad pays coins");
    g.coins = kSpecialAdCoins;
    player.SetGold(player.Gold() + g.coins);
    return g;
  }
  // The booster comes from this list but its amount from items[k], so both must keep the same
  // order.
  static constexpr EUseItem kByDraw[5] = {EUseItem::NONE, EUseItem::HAMMER, EUseItem::CROSS, EUseItem::BOMB, EUseItem::COLOR};
  g.specialIndex = k;
  g.specialAmount = items[static_cast<size_t>(k)].amount;
  Add(player, kByDraw[k], g.specialAmount);
  return g;
}

}  // namespace popups
