// The weekly bonus's shipped lists ("WeeklyBonusData"): the reward of each ordinary day of the
// cycle and the several rewards of its last day; the cycle is one day longer than the ordinary
// list. Checked on load, with the standard week (six days of coins and boosters, then a chest
// of each booster and coins) when the file is missing or broken.
#pragma once

#include <string>
#include <vector>

#include "foundation/RecordReader.h"
#include "rewards/RewardItem.h"

namespace rewards {

struct WeeklyBonusTable {
  std::vector<RewardItem> days;
  std::vector<RewardItem> lastDay;

  static constexpr const char* kResource = "WeeklyBonusData";

  int CycleLength() const { return static_cast<int>(days.size()) + 1; }
  // The rewards of day d of the cycle (0-based): its own entry, the last day's list on the last
  // day, nothing outside the cycle.
  std::vector<RewardItem> RewardsOfDay(int d) const;
  std::vector<std::string> Problems() const;
  static WeeklyBonusTable Standard();
  static WeeklyBonusTable Load();
};
GQ_DATA_RECORD(WeeklyBonusTable, days, lastDay)

}  // namespace rewards
