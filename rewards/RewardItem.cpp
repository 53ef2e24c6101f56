/*
 * Hands a reward on to ClearReward, checking the item's range before Grant writes anything to the
 * player's counts.
 */
#include "rewards/RewardItem.h"

#include "popups/ClearReward.h"

namespace rewards {

bool RewardItem::Grant(foundation::PlayerData& player) const {
  if (item < 0 || item > 4) return false;
  popups::ClearReward::Add(player, useItem(), amount);
  return true;
}

std::string RewardItem::Picture() const { return popups::ClearReward::Picture(useItem()); }

}  // namespace rewards
