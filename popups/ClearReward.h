// What a won stage pays, decided and stored at the moment the clear result opens: 20 coins on a
// first clear and 1 on a replay, the best stars, and on the first clear of every 15th stage one
// special reward drawn by weight from the reward table. The clear result's special ad pays from
// the same table. The popup only shows what this class granted.
#pragma once

#include <string>
#include <vector>

#include "board/EUseItem.h"

namespace foundation {
class PlayerData;
}

namespace popups {

class ClearReward {
 public:
  struct Item {
    board::EUseItem useItem = board::EUseItem::NONE;  // NONE: coins
    int amount = 0;
  };
  // What one grant gave; index -1 when no special reward was part of it.
  struct Grant {
    int coins = 0;
    int specialIndex = -1;
    int specialAmount = 0;
  };

  static constexpr int kFirstClearCoins = 20;
  static constexpr int kReplayCoins = 1;
  static constexpr int kSpecialStageEvery = 15;
  static constexpr int kSpecialAdCoins = 200;

  // The table in the order coins, hammer, cross, bomb, colour, with the draw weights beside it.
  std::vector<Item> items;
  std::vector<int> weights;

  // The table the game ships.
  static ClearReward Standard();

  // The grant of a clear of `stage` with `stars`, when the stage had `beforeStars` before it.
  // Writes the coins, the special reward and the best stars into player.
  Grant GrantClear(foundation::PlayerData& player, int stage, int stars, int beforeStars) const;
  // The special ad's payout. After a clear that drew a special reward, that reward is granted
  // again (its own amount); otherwise a draw of five: 200 coins or one of the four boosters.
  Grant SpecialAdPayout(foundation::PlayerData& player, int drawnIndex) const;
  // Adds amount of item (coins for NONE) to the player's stored counts.
  static void Add(foundation::PlayerData& player, board::EUseItem item, int amount);
  // The picture of a table entry.
  static std::string Picture(board::EUseItem item);
};

}  // namespace popups
