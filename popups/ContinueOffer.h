// The rules of the offer to continue a stage whose moves ran out: a play gets at most three offers
// (counts 0, 1 and 2; the third has its own layout), each continues for 1000 coins, a rewarded ad
// or an interstitial. An offer grants one continue however many times its buttons are pressed
// while it closes: the first grant wins and every later press is refused.
#pragma once

namespace foundation {
class PlayerData;
}

namespace popups {

class ContinueOffer {
 public:
  static constexpr int kPrice = 1000;
  // Counts above this open the fail result at once.
  static constexpr int kLastOfferCount = 2;

  enum class CoinAnswer { Continued, NeedShop, AlreadyGranted };

  // Whether the moves running out with `count` continues used gets an offer at all.
  static bool Offers(int count) { return count <= kLastOfferCount; }
  // 0 for the first and second offer's layout, 1 for the third.
  static int Layout(int count) { return count >= kLastOfferCount ? 1 : 0; }

  explicit ContinueOffer(int count = 0) : count_(count) {}
  int Count() const { return count_; }
  bool Granted() const { return granted_; }

  // The coin button: takes the price once and grants; too few coins ask for the shop.
  CoinAnswer PayWithCoins(foundation::PlayerData& player);
  // An ad's payout or an interstitial: grants unless this offer already granted. True when it did.
  bool GrantByAd();

 private:
  int count_ = 0;
  bool granted_ = false;
};

}  // namespace popups
