// What the reward popups and world-map buttons share: their sounds and analytics events, the
// coin-gain feedback after a grant (the host's coin-gain popup and its counters), and the ad
// questions: whether the ad network has started, whether an ad may be offered now, and the
// rewarded-ad request whose action runs only on payout.
#pragma once

#include <functional>
#include <string>

namespace rewards {

class EventPopupKit {
 public:
  // A clip of the sound manager by field, at 0.5.
  enum class Sound { Popup, PopupShop, ButtonPush, DailyBonus, GetCoin, RouletteSpin, RouletteItem };
  static void Play(Sound sound);
  static void Event(const std::string& name);
  // After coins were written to the player state: the coin-gain popup and the counters.
  static void ShowCoinGain(int coins);
  // The counters only (boosters, or coins whose popup the caller shows itself).
  static void RefreshCounters();
  static bool Online();
  // The ad network reports that its start-up has finished.
  static bool AdSdkReady();
  // An ad may be offered: online with a started ad network.
  static bool AdMayShow() { return Online() && AdSdkReady(); }
  // A rewarded ad of kind REWARD; payout runs once, only when the ad pays. False when there is no
  // ad facade at all (nothing is asked).
  static bool ShowReward(std::function<void()> payout);
};

}  // namespace rewards
