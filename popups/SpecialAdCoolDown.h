// The cool-down of the clear result's special ad. Its stamp (six stored values, year to second)
// survives restarts; the ad is available once CoolTime seconds have passed since the stamp. A
// player who never saw the ad has no stamp, which counts as a stamp CoolTime ago, so the first
// special ad is there at once.
#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace foundation {
class PlayerData;
}

namespace popups {

class SpecialAdCoolDown {
 public:
  static constexpr int kCoolTimeSeconds = 600;

  // At the popup's start: a missing stamp becomes now minus the cool-down.
  static void InitStamp(foundation::PlayerData& player, const engine::DateTime& now);
  // After a payout: the cool-down runs from now.
  static void Restart(foundation::PlayerData& player, const engine::DateTime& now);
  // Seconds until the ad is available again; 0 or less when it is. A stored stamp that is no
  // date counts as no stamp.
  static double Remaining(const foundation::PlayerData& player, const engine::DateTime& now);
  // Whole seconds as minutes, ":" and two-digit seconds (125 -> "2:05"); minutes are not capped.
  static std::string Label(double seconds);

 private:
  static void Store(foundation::PlayerData& player, const engine::DateTime& stamp);
};

}  // namespace popups
