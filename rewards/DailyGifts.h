// The small fixed gifts around the world map, with no drawing: the daily bonus popup's 200 coins
// (400 with its second button), taken once per popup; the channel and more-games coins, 200 each
// once per calendar day, stored with the grant itself so that a double tap pays once; the return
// bonus (200 coins and one of each booster), granted once for good; and the reward-item gift of
// three of each booster.
#pragma once

#include "engine/core/DateTime.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

class DailyGifts {
 public:
  enum class Page { Channel, MoreGames };
  static constexpr int kDailyBonusCoins = 200;
  static constexpr int kPageCoins = 200;
  static constexpr int kReturnCoins = 200;

  // The page's coins are available: never taken, or taken on an earlier calendar day.
  static bool PageCoinAvailable(const foundation::PlayerData& player, Page page, const engine::DateTime& now);
  // Takes the page's coins when available: stores today's date and adds them; the coins
  // granted (0 when they were taken today).
  static int TakePageCoin(foundation::PlayerData& player, Page page, const engine::DateTime& now);
  // Once for good: 200 coins, one of each booster and the stored mark; false when already taken.
  static bool TakeReturnBonus(foundation::PlayerData& player);
  static void GrantRewardItems(foundation::PlayerData& player);
};

}  // namespace rewards
