// The first week after the first start: the day of the first start is stored once ("StartDay"),
// and every run works out at boot which of the seven following days it is, so that the first
// clear of each new highest stage can be reported with that day. A header, like the analytics
// wrapper, because the stage rules send the report.
#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "foundation/PlayerData.h"
#include "services/FirebaseManager.h"

namespace services {

class WeeklyRetentionIndicator {
 public:
  static inline engine::DateTime startDay{};
  // 1 to 7 on the first to seventh day after the first start, else 0.
  static inline int today = 0;
  static inline bool isYourFirstPlay = false;
  static inline bool isYourFirstStart = false;

  static constexpr const char* kStartDayKey = "StartDay";

  // Stores today as the start day when none is stored yet.
  static void SetStartDate() {
    auto* player = foundation::PlayerData::GetInstance();
    if (!player) return;
    if (player->LoadGameString(kStartDayKey).empty()) {
      isYourFirstPlay = isYourFirstStart = true;
      startDay = engine::Clock::Now().Date();
      player->SaveGameString(kStartDayKey, startDay.ToIso());
    } else {
      isYourFirstPlay = isYourFirstStart = false;
    }
  }

  // The day index of this run; an unreadable stored day counts as outside the first week.
  static void CheckToday() {
    today = 0;
    auto* player = foundation::PlayerData::GetInstance();
    if (!player) return;
    const std::string stored = player->LoadGameString(kStartDayKey);
    auto parsed = engine::DateTime::ParseIso(stored);
    if (!parsed) {
      engine::Log::Warning("WeeklyRetentionIndicator: stored \"", kStartDayKey, "\" '", stored,
                           "' is no date; this run counts as outside the first week");
      return;
    }
    startDay = parsed->Date();
    const engine::DateTime now = engine::Clock::Now().Date();
    for (int i = 1; i <= 7; ++i)
      if (now == startDay.AddDays(i)) today = i;
  }

  // The first clear of a new highest stage, with that stage's number.
  static void Tracking(const std::string& value) {
    FirebaseManager::GetInstance()->FirebaseLogEvent("Arrival_Stage", {{"D_" + std::to_string(today), value}});
  }
};

}  // namespace services
