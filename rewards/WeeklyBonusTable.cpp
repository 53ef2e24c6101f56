/*
 * Tells which rewards a day of the cycle brings and supplies the table itself. Load takes the
 * shipped file only when it reads well and Problems() finds nothing; a single problem replaces the
 * whole table with the standard week, not just the bad entry.
 */
#include "rewards/WeeklyBonusTable.h"

#include "engine/core/Log.h"
#include "foundation/ResourceLoader.h"

namespace rewards {

std::vector<RewardItem> WeeklyBonusTable::RewardsOfDay(int d) const {
  if (d < 0 || d >= CycleLength()) return {};
  // With the standard six ordinary days the cycle is 7 long: days 0 to 5 come from the ordinary
  // list and day 6 is the last day.
  if (d == CycleLength() - 1) return lastDay;
  return {days[static_cast<size_t>(d)]};
}

std::vector<std::string> WeeklyBonusTable::Problems() const {
  std::vector<std::string> out;
  // Thirteen ordinary days and the last one make a cycle of at most 14.
  if (days.empty() || days.size() > 13) out.push_back("days: 1 to 13 ordinary days");
  if (lastDay.empty() || lastDay.size() > 5) out.push_back("lastDay: 1 to 5 rewards");
  auto check = [&out](const std::vector<RewardItem>& list, const char* name) {
    for (size_t i = 0; i < list.size(); ++i)
      if (!list[i].IsValid()) out.push_back(std::string(name) + "[" + std::to_string(i) + "]: item 0 to 4, amount above 0");
  };
  check(days, "days");
  check(lastDay, "lastDay");
  return out;
}

WeeklyBonusTable WeeklyBonusTable::Standard() {
  WeeklyBonusTable t;
  t.days = {{0, 100}, {1, 1}, {0, 200}, {2, 1}, {0, 300}, {3, 1}};
  t.lastDay = {{0, 500}, {1, 1}, {4, 1}};
  return t;
}

WeeklyBonusTable WeeklyBonusTable::Load() {
  auto loaded = foundation::ResourceLoader<WeeklyBonusTable>::Load(kResource, foundation::FieldsWanted::All());
  if (loaded.status == foundation::LoadStatus::Missing) {
    engine::Log::Error(kResource, ": missing; the standard week is used");
    return Standard();
  }
  if (!loaded.ok()) return Standard();
  const auto problems = loaded.record.Problems();
  for (const std::string& p : problems) engine::Log::Error(kResource, ": ", p, "; the standard week is used");
  return problems.empty() ? loaded.record : Standard();
}

}  // namespace rewards
