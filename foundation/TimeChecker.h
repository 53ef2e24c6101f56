// Calendar-day comparisons behind the daily and weekly features: whether a stored day is today,
// how many whole days lie between now and a stored date, and whether the limited offer's "not for
// a week" choice still holds. "Now" is always the engine clock, so tests and the driver can move
// the calendar.
#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace foundation {

class TimeChecker {
 public:
  // A calendar day as one int, year * 10000 + month * 100 + day: what the day gates store
  // ("Limited_Bought_Day" and its kind), so that the same day of another month is another day.
  static int DayCode(const engine::DateTime& date);
  static int TodayCode();
  // True when the stored day is not today. A stored value that is only a day of the month (1..31,
  // from an older save) cannot name a whole date and counts as not today.
  static bool DayChecker(int day);
  static bool DayChecker(const engine::DateTime& day);
  // True while the limited offer's "not for a week" choice is in force; clears it once it ran out.
  static bool DontShowUpLimitedForWeek();
  // Whole days from now to {year, month, day} at midnight, truncated toward zero (negative for a
  // past date); -99 for an empty stored date (one part) or one that is not a date.
  static int TimeSpanDays(const std::vector<std::string>& date);
  // Whether the stored day lies on an earlier calendar day than compare; sum gets the whole-day
  // difference (1 when no day is stored yet).
  static bool DailyTimeChecker(const engine::DateTime& compare, int target_Year, int target_Month, int target_Day,
                               int& sum);
  // "{0}_{1}_{2}" (year, month, day), the form of the stored text dates, split back at "_".
  static std::string DateText(const engine::DateTime& date);
  static std::vector<std::string> SplitDate(const std::string& text);
};

}  // namespace foundation
