// The rules of the world map's ad coins, with no drawing: four rewarded ads a cycle paying
// 100, 150, 200 and 250 coins, the fourth also one booster drawn at random; then the offer rests
// for its cool-down, stamped once, by the grant that completes the cycle (opening the popup
// never restarts it), and the count returns to 0 when the rest has run out, also while the game
// was closed. The cool-down is the shipped "AdCoinsData" value, checked on load.
#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "rewards/EventStamp.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

class AdCoinRules {
 public:
  static constexpr int kAdsPerCycle = 4;
  static constexpr int kDefaultCool = 1200;
  static constexpr const char* kResource = "AdCoinsData";

  struct Grant {
    int coins = 0;
    int booster = -1;  // 0 hammer, 1 cross, 2 bomb, 3 colour; -1 none
  };

  explicit AdCoinRules(double cool) : cool_(cool) {}
  // The shipped cool-down (seconds), or the standard 1200 with a log line.
  static AdCoinRules Load();
  double Cool() const { return cool_; }

  // Coins of the ad after n watched: 100 + 50 n for n 0 to 3, 0 otherwise.
  static int CoinsOfAd(int n) { return n >= 0 && n < kAdsPerCycle ? 100 + 50 * n : 0; }
  // A paid-out ad: coins, on the fourth the booster, the count up by one, the stamp on the
  // fourth. Nothing during the rest.
  Grant PayOut(foundation::PlayerData& player, const engine::DateTime& now, engine::RandomStream& random) const;
  // Seconds the rest still has (0 when the offer is ready).
  double Remaining(const foundation::PlayerData& player, const engine::DateTime& now) const;
  // Ends a rest that has run out (count back to 0); true when it did.
  bool Refresh(foundation::PlayerData& player, const engine::DateTime& now) const;
  static bool Resting(const foundation::PlayerData& player);

  static EventStamp Stamp() { return EventStamp(EventStamp::Kind::WorldMap); }

 private:
  double cool_;
};

}  // namespace rewards
