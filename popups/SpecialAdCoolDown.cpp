/*
 * Keeps the special ad's cool-down as a wall-clock stamp in the player data and works out the time
 * left from it. Year 0 marks a missing stamp. Nothing counts down here: callers pass the current
 * time, and Remaining compares it with the stamp.
 */
#include "popups/SpecialAdCoolDown.h"

#include <cmath>

#include "engine/core/Log.h"
#include "foundation/PlayerData.h"

namespace popups {

void SpecialAdCoolDown::Store(foundation::PlayerData& p, const engine::DateTime& t) {
  p.SetRewardYear(t.year);
  p.SetRewardMonth(t.month);
  p.SetRewardDay(t.day);
  p.SetRewardHour(t.hour);
  p.SetRewardMinute(t.minute);
  p.SetRewardSecond(t.second);
}

// Stamping 600 seconds back makes Remaining give 600 - 600 = 0, so the ad is available at once.
void SpecialAdCoolDown::InitStamp(foundation::PlayerData& p, const engine::DateTime& now) {
  if (p.RewardYear() == 0) Store(p, now.AddSeconds(-kCoolTimeSeconds));
}

void SpecialAdCoolDown::Restart(foundation::PlayerData& p, const engine::DateTime& now) {
  Store(p, p.RewardYear() == 0 ? now.AddSeconds(-kCoolTimeSeconds) : now);
}

double SpecialAdCoolDown::Remaining(const foundation::PlayerData& p, const engine::DateTime& now) {
  if (p.RewardYear() == 0) return 0;
  // The ranges are checked before a DateTime is built from stored values.
  const bool valid = p.RewardYear() > 0 && p.RewardYear() <= 9999 &&
                     engine::DateTime::IsValidDate(p.RewardYear(), p.RewardMonth(), p.RewardDay()) &&
                     p.RewardHour() >= 0 && p.RewardHour() < 24 && p.RewardMinute() >= 0 && p.RewardMinute() < 60 &&
                     p.RewardSecond() >= 0 && p.RewardSecond() < 60;
  if (!valid) {
    engine::Log::WarningOnce("prefs: RewardYear..RewardSecond hold no time (", p.RewardYear(), "-", p.RewardMonth(), "-",
                              p.RewardDay(), "); the special ad counts as available");
    return 0;
  }
  const engine::DateTime stamp{p.RewardYear(), p.RewardMonth(), p.RewardDay(), p.RewardHour(), p.RewardMinute(), p.RewardSecond()};
  // A stamp 90 seconds old leaves 510, which Label shows as "8:30". A stamp later than now gives
  // more than 600.
  return kCoolTimeSeconds + static_cast<double>(stamp.ToEpochSeconds() - now.ToEpochSeconds());
}

std::string SpecialAdCoolDown::Label(double seconds) {
  // Fractions are cut off, so 59.9 shows as "0:59"; negative time shows as "0:00".
  const long whole = seconds <= 0 ? 0 : static_cast<long>(std::floor(seconds));
  const long s = whole % 60;
  return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace popups
