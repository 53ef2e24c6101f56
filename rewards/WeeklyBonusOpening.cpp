/*
 * Keeps the day shown apart from the day stored: Open fixes the shown day and moves the stored one
 * on, and Grant later pays the shown day.
 */
#include "rewards/WeeklyBonusOpening.h"

#include "engine/core/Log.h"
#include "foundation/PlayerData.h"

namespace rewards {

int WeeklyBonusOpening::Open(foundation::PlayerData* player) {
  if (!player) return day_;
  int d = player->WeeklyXDay();
  const int n = table_.CycleLength();
  if (d < 0 || d >= n) {
    engine::Log::Warning("prefs: WeeklyXDay ", d, " lies outside the ", n, "-day cycle; the cycle starts again");
    d = 0;
  }
  day_ = d;
  // In a 7-day cycle, day 5 stores 6 and day 6 stores 0.
  player->SetWeeklyXDay(d + 1 < n ? d + 1 : 0);
  return day_;
}

std::vector<RewardItem> WeeklyBonusOpening::Grant(foundation::PlayerData* player) {
  if (granted_) return {};
  granted_ = true;
  if (!player) return {};
  std::vector<RewardItem> out = Rewards();
  for (const RewardItem& r : out) r.Grant(*player);
  return out;
}

}  // namespace rewards
