// A calendar date and time of day without time-zone baggage, plus the wall clock that the game
// reads. Tests and the driver set the clock so that day changes, weekly bonuses and cool-downs
// can be exercised without waiting; a set clock then runs on with game time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // Seconds since 1970-01-01T00:00:00 of this (zone-less) date.
  int64_t ToEpochSeconds() const;
  static DateTime FromEpochSeconds(int64_t s);
  DateTime AddSeconds(int64_t s) const { return FromEpochSeconds(ToEpochSeconds() + s); }
  DateTime AddDays(int d) const { return AddSeconds(int64_t(d) * 86400); }
  // 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;
  int DayOfYear() const;
  DateTime Date() const { return {year, month, day, 0, 0, 0}; }
  bool SameDay(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }
  // "2026-12-26T10:00:00": the one form in which the game stores dates.
  std::string ToIso() const;
  // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" and a trailing "Z"; rejects impossible dates.
  static std::optional<DateTime> ParseIso(const std::string& text);
  static bool IsValidDate(int y, int m, int d);
  static int DaysInMonth(int y, int m);
  auto operator<=>(const DateTime& o) const { return ToEpochSeconds() <=> o.ToEpochSeconds(); }
  bool operator==(const DateTime& o) const { return ToEpochSeconds() == o.ToEpochSeconds(); }
};

class Clock {
 public:
  // Local time (UTC plus the configured offset) now.
  static DateTime Now();
  static DateTime UtcNow();
  // UtcNow as seconds since 1970, without building the date.
  static int64_t UtcSeconds();
  // Fixes "now" to a local time; it then advances with game time (Runtime calls Advance).
  static void Set(const DateTime& localNow);
  static void UseSystemClock();
  static bool IsSet();
  static void SetUtcOffsetMinutes(int minutes);
  static int UtcOffsetMinutes();
  static void Advance(double seconds);
};

}  // namespace engine
