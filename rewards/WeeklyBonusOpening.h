// One opening of the weekly bonus, with no drawing: opening reads the stored day of the cycle,
// shows it and at once advances the stored day (wrapping after the last day), whatever happens
// afterwards; the day's rewards are granted once per opening, and only once the reveal has begun
// to land (a close before it grants nothing, the day stays advanced).
#pragma once

#include <vector>

#include "rewards/RewardItem.h"
#include "rewards/WeeklyBonusTable.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

class WeeklyBonusOpening {
 public:
  explicit WeeklyBonusOpening(WeeklyBonusTable table) : table_(std::move(table)) {}

  // Reads and advances the stored day; -1 without a player state (nothing advances). A stored
  // day outside the cycle (a shorter shipped cycle, a tampered value) starts the cycle again.
  int Open(foundation::PlayerData* player);
  int Day() const { return day_; }
  bool IsLastDay() const { return day_ == table_.CycleLength() - 1; }
  std::vector<RewardItem> Rewards() const { return table_.RewardsOfDay(day_); }
  // The rewards of this opening, added once; empty on every later call and without a player.
  std::vector<RewardItem> Grant(foundation::PlayerData* player);
  bool Granted() const { return granted_; }
  const WeeklyBonusTable& Table() const { return table_; }

 private:
  WeeklyBonusTable table_;
  int day_ = -1;
  bool granted_ = false;
};

}  // namespace rewards
