/*
 * Converts calendar dates to and from a count of seconds since 1970, and runs a clock that either
 * follows the system or stands at a set time moved on by Advance. Date arithmetic goes through
 * that count, so carries over months and leap years need no code of their own. The clock keeps its
 * set time in UTC and adds the offset when asked for local time, so the offset in force at Set
 * must also be the one Now uses.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days from civil date, after Howard Hinnant's public-domain algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last and lets one formula give the day
  // of the year. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
  // 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March: 0 is March, 10 and 11 are January and February, which belong to the
  // next calendar year, hence the added 1 below.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

struct ClockState {
  bool set = false;
  int64_t setUtcSeconds = 0;
  double advanced = 0;
  int offsetMinutes = 0;
  bool offsetFromSystem = true;
};

ClockState& State() {
  static ClockState s;
  return s;
}

int SystemOffsetMinutes() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

int64_t DateTime::ToEpochSeconds() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(int64_t s) {
  // Rounds down for times before 1970, so that rem stays within 0..86399: -1 gives day -1 and rem
  // 86399, which is 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rem = s - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

int DateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Day 0 was a Thursday (4). The second branch keeps the remainder from going positive before
  // 1970: day -5 gives 0 + 6, a Saturday.
  return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

int DateTime::DayOfYear() const {
  return static_cast<int>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                          DaysFromCivil(year, 1, 1)) + 1;
}

bool DateTime::IsValidDate(int y, int m, int d) { return m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m); }

int DateTime::DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

std::string DateTime::ToIso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
  DateTime t;
  char tail[8] = {0};
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%7s", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                      &t.second, tail);
  // A bare date must fill all ten characters, so "2026-1-5" and "2026-12-26T" are refused; its
  // time stays at midnight.
  if (n == 3) {
    if (text.size() != 10) return std::nullopt;
  } else if (n == 6 || (n == 7 && std::string(tail) == "Z")) {
  } else {
    return std::nullopt;
  }
  if (!IsValidDate(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
      t.second < 0 || t.second > 59)
    return std::nullopt;
  return t;
}

int64_t Clock::UtcSeconds() {
  auto& s = State();
  // The fraction stays in advanced, so short frame steps still add up to whole seconds.
  if (s.set) return s.setUtcSeconds + static_cast<int64_t>(s.advanced);
  auto now = std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

DateTime Clock::UtcNow() { return DateTime::FromEpochSeconds(UtcSeconds()); }

DateTime Clock::Now() { return UtcNow().AddSeconds(int64_t(UtcOffsetMinutes()) * 60); }

void Clock::Set(const DateTime& localNow) {
  auto& s = State();
  // Must come before UtcOffsetMinutes is called: with no configured offset, a set clock counts as
  // UTC, and the system's offset used here would not be added back by Now.
  s.set = true;
  s.advanced = 0;
  s.setUtcSeconds = localNow.ToEpochSeconds() - int64_t(UtcOffsetMinutes()) * 60;
}

void Clock::UseSystemClock() { State().set = false; }
bool Clock::IsSet() { return State().set; }

void Clock::SetUtcOffsetMinutes(int minutes) {
  auto& s = State();
  // Keep the local "now" that tests set; a zone change moves UTC instead.
  DateTime local = Now();
  // The local time was read under the old offset. A clock set to 10:00 at offset 0 and moved to
  // 540 still reads 10:00, while its UTC becomes 01:00.
  s.offsetMinutes = minutes;
  s.offsetFromSystem = false;
  if (s.set) Set(local);
}

int Clock::UtcOffsetMinutes() {
  auto& s = State();
  if (s.offsetFromSystem && !s.set) return SystemOffsetMinutes();
  return s.offsetFromSystem ? 0 : s.offsetMinutes;
}

void Clock::Advance(double seconds) {
  auto& s = State();
  if (s.set) s.advanced += seconds;
}

}  // namespace engine
