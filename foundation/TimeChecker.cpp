/*
 * Turns calendar dates into comparable forms and answers the day gates from them. Whole days are
 * packed into one int and compared for equality, while text dates go through SplitDate to
 * TimeSpanDays, which measures the stored day's midnight against the current clock time. The type
 * keeps no state of its own: the week choice lives in PlayerData, which DontShowUpLimitedForWeek
 * reads and, once the choice has run out, writes.
 */
#include "foundation/TimeChecker.h"

#include <charconv>

#include "engine/core/Log.h"
#include "foundation/PlayerData.h"

namespace foundation {

namespace {

// The whole text must be the number: "12a" stops short of the end and fails, and so does a leading
// blank or plus sign.
bool ParseInt(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

int TimeChecker::DayCode(const engine::DateTime& date) { return date.year * 10000 + date.month * 100 + date.day; }

int TimeChecker::TodayCode() { return DayCode(engine::Clock::Now()); }

bool TimeChecker::DayChecker(int day) {
  int today = TodayCode();
  engine::Log::Debug("day != DateTime.Today.Day => ", day, " != ", today);
  return day != today;
}

bool TimeChecker::DayChecker(const engine::DateTime& day) { return DayChecker(DayCode(day)); }

std::string TimeChecker::DateText(const engine::DateTime& date) {
  return std::to_string(date.year) + "_" + std::to_string(date.month) + "_" + std::to_string(date.day);
}

// An empty text yields one empty part, which TimeSpanDays takes as no date without logging a
// warning.
std::vector<std::string> TimeChecker::SplitDate(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find('_', start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

int TimeChecker::TimeSpanDays(const std::vector<std::string>& date) {
  int days = -99;
  int y = 0, m = 0, d = 0;
  if (date.size() == 1) {
    days = -99;
  } else if (date.size() >= 3 && ParseInt(date[0], y) && ParseInt(date[1], m) && ParseInt(date[2], d) &&
             y >= 1 && y <= 9999 && engine::DateTime::IsValidDate(y, m, d)) {
    int64_t span = engine::DateTime{y, m, d, 0, 0, 0}.ToEpochSeconds() - engine::Clock::Now().ToEpochSeconds();
    days = static_cast<int>(span / 86400);  // C++ division truncates toward zero, as the rule wants
  } else {
    engine::Log::WarningOnce("stored date is not year_month_day; it counts as no date");
  }
  engine::Log::Debug("span.Days  :::: ", days);
  return days;
}

bool TimeChecker::DontShowUpLimitedForWeek() {
  PlayerData* player = PlayerData::GetInstance();
  if (!player || !player->DontShowUpForWeek_Limited()) return false;
  // A choice stored on the 10th counts from midnight, so late on the 17th it is 7.99 days back,
  // truncates to -7 and still holds; from midnight of the 18th, -8 ends it. The -99 of a missing
  // date ends it too.
  if (TimeSpanDays(SplitDate(player->DontShowUpForWeek_Date())) >= -7) return true;
  player->SetDontShowUpForWeek_Limited(false);
  return false;
}

bool TimeChecker::DailyTimeChecker(const engine::DateTime& compare, int target_Year, int target_Month, int target_Day,
                                   int& sum) {
  if (target_Day == 0) {
    sum = 1;
    return true;
  }
  if (target_Year < 1 || target_Year > 9999 || !engine::DateTime::IsValidDate(target_Year, target_Month, target_Day)) {
    engine::Log::WarningOnce("stored day ", target_Year, "-", target_Month, "-", target_Day,
                         " is not a date; it counts as no day stored");
    sum = 1;
    return true;
  }
  // The stored day counts from its midnight: at 15:00 yesterday is 39 hours back and gives -1,
  // while today is 15 hours back and gives 0, so the answer is false.
  int64_t span = engine::DateTime{target_Year, target_Month, target_Day, 0, 0, 0}.ToEpochSeconds() -
                 compare.ToEpochSeconds();
  sum = static_cast<int>(span / 86400);
  return sum < 0;
}

}  // namespace foundation
