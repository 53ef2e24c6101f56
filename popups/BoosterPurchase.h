// The four in-stage boosters as the buy and use popups number them (0 hammer, 1 cross, 2 bomb,
// 3 colour): their name and explanation terms, their stored counts, and the two ways to buy in a
// stage: four for coins, or one for a rewarded ad.
#pragma once

#include <array>
#include <string>

namespace foundation {
class PlayerData;
}

namespace popups {

class BoosterPurchase {
 public:
  static constexpr int kCount = 4;
  static constexpr int kBundle = 4;
  // The coin price of four of each booster.
  static constexpr std::array<int, kCount> kBundlePrices{1000, 1500, 1800, 2200};

  enum class Answer { Bought, NeedShop, Refused };

  static bool Valid(int booster) { return booster >= 0 && booster < kCount; }
  static const char* NameTerm(int booster);
  static const char* InfoTerm(int booster);
  static const char* Picture(int booster);
  static int Owned(const foundation::PlayerData& player, int booster);
  static void Add(foundation::PlayerData& player, int booster, int amount);

  // Four for the bundle price; NeedShop when the coins fall short (nothing changes then).
  static Answer BuyFour(foundation::PlayerData& player, int booster);
  // The ad's payout: one more.
  static Answer GrantOne(foundation::PlayerData& player, int booster);
};

}  // namespace popups
