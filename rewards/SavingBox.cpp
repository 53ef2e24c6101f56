/*
 * Works out how many coins newly earned stars put into the box, stores them in the player data and
 * reports how full the box is.
 */
#include "rewards/SavingBox.h"

#include <algorithm>

#include "foundation/PlayerData.h"
#include "services/Purchaser.h"

namespace rewards {

int SavingBox::CoinsForStar(int star) { return star >= 0 && star < 3 ? 30 * (star + 1) : 0; }

// With beforeStar 1 and getStar 3 the loop takes stars 1 and 2, worth 60 and 90; if there is room
// for 80, they add 60 and 20. A star that adds nothing gets no entry, so no coins fly for it.
std::vector<SavingBox::Fill> SavingBox::FillOnClear(foundation::PlayerData& player, int beforeStar, int getStar) {
  std::vector<Fill> fills;
  for (int i = std::max(0, beforeStar); i < std::min(getStar, 3); ++i) {
    // Read again for each star, because the star before it may have raised the amount.
    const int stored = player.SavingCoin();
    const int amount = std::min(CoinsForStar(i), kCapacity - stored);
    if (amount <= 0) continue;
    player.SetSavingCoin(stored + amount);
    fills.push_back({i, amount});
  }
  return fills;
}

int SavingBox::Shown(const foundation::PlayerData& player) { return std::clamp(player.SavingCoin(), 0, kCapacity); }

engine::Json SavingBox::Dump() {
  auto* player = foundation::PlayerData::GetInstance();
  const int coins = player ? Shown(*player) : 0;
  const auto* store = services::Purchaser::GetInstance();
  return engine::Json{{"coins", coins},
                      {"capacity", kCapacity},
                      {"full", coins >= kLeast},
                      {"buyable", coins >= kLeast && store && store->GetItems(kStoreItem).has_value()}};
}

}  // namespace rewards
