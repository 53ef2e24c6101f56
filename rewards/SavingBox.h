// The saving box: a coin bank apart from the coin balance. Every star earned for the first time on
// a stage puts coins into it (30, 60 and 90 for the first, second and third star), up to 4,000;
// once full it can be bought as a store product, whose grant empties it. The coins of a clear are
// stored when the clear is granted, all at once, so leaving the result before its coins have
// flown loses none; the flights and the gauge only show them.
#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "foundation/SavingInfomation.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

class SavingBox {
 public:
  static constexpr int kCapacity = foundation::SavingInfomation::isTotalSavingCoin;
  static constexpr int kLeast = foundation::SavingInfomation::isLeastSavingCoin;
  // The store item that sells the box.
  static constexpr int kStoreItem = 7;

  // What one newly earned star put into the box (0 when the box was already full).
  struct Fill {
    int star = 0;  // 0, 1, 2
    int amount = 0;
  };

  static int CoinsForStar(int star);
  // Stores the coins of the stars from beforeStar to getStar - 1 and answers what each star put in.
  static std::vector<Fill> FillOnClear(foundation::PlayerData& player, int beforeStar, int getStar);
  // The amount a view shows: the stored coins, at most the capacity.
  static int Shown(const foundation::PlayerData& player);
  static bool Full(const foundation::PlayerData& player) { return Shown(player) >= kLeast; }
  static engine::Json Dump();
};

}  // namespace rewards
