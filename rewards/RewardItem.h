// One reward as the weekly bonus and the other gifts hand it out: coins (NONE) or a number of one
// booster. Granting writes the stored counts through the player state's setters; an item outside
// the five kinds grants nothing.
#pragma once

#include <string>

#include "board/EUseItem.h"
#include "foundation/RecordReader.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

struct RewardItem {
  int item = 0;  // board::EUseItem: 0 coins, 1 hammer, 2 cross, 3 bomb, 4 colour
  int amount = 0;

  board::EUseItem useItem() const { return static_cast<board::EUseItem>(item); }
  bool IsCoins() const { return item == 0; }
  bool IsValid() const { return item >= 0 && item <= 4 && amount > 0; }
  // Adds the reward to the player's stored counts; false (nothing added) for an invalid item.
  bool Grant(foundation::PlayerData& player) const;
  // The reward's picture.
  std::string Picture() const;
};

GQ_DATA_RECORD(RewardItem, item, amount)

}  // namespace rewards
