// Star chests: every 20 stars collected over all stages pay for one chest, which gives a random
// amount of coins and two different boosters, one of each. A chest paid with stars is counted
// when it is drawn, so closing its popup early keeps it spent; a chest opened for an ad is not
// counted. The coin amounts come from the data file "StarChestData", checked on load.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/EUseItem.h"
#include "engine/core/Json.h"
#include "foundation/RecordReader.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

struct StarChestData {
  std::vector<int> getGoldList;
};
GQ_DATA_RECORD(StarChestData, getGoldList)

class StarChest {
 public:
  static constexpr int kPrice = 20;
  static constexpr const char* kResource = "StarChestData";

  // What one chest gave; both boosters already granted, first the lower-numbered kind.
  struct Chest {
    int coins = 0;
    board::EUseItem first = board::EUseItem::HAMMER;
    board::EUseItem second = board::EUseItem::CROSS;
  };

  // Stars not yet spent on chests (may be negative with older data).
  static int Available(const foundation::PlayerData& player);
  static bool Payable(const foundation::PlayerData& player) { return Available(player) >= kPrice; }
  // "39 / 20": the stars shown (at least 0) against the price.
  static std::string Label(const foundation::PlayerData& player);

  // Draws a chest from the game stream and stores its rewards. A paid chest needs 20 available
  // stars (nothing otherwise) and raises the chest count; an ad chest does not.
  static std::optional<Chest> Open(foundation::PlayerData& player, bool forAd);

  // The coin amounts a chest can give: the data file's, read once; a built-in list when the file
  // is missing or broken (logged).
  static const std::vector<int>& GoldList();
  // The amounts as the file gives them now (logged and the built-in ones when it is broken).
  static std::vector<int> LoadGoldList();
  // Checks a read list; problems name the field.
  static std::vector<std::string> Check(const StarChestData& data);
  static engine::Json Dump();
};

}  // namespace rewards
