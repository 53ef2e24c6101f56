// Calendar checks over the engine clock: day gates across month and year ends, whole-day spans,
// the daily check and the limited offer's week.
#include "PlayerStateFixture.h"
#include "foundation/TimeChecker.h"

using engine::Clock;
using engine::DateTime;
using foundation::TimeChecker;

TEST_F(PlayerStateTest, DayCheckerComparesTheWholeDateAcrossMonthAndYearEnds) {
  struct Case {
    DateTime now;
    DateTime stored;
    bool differs;
  };
  const Case cases[] = {
      {{2026, 3, 15, 10, 0, 0}, {2026, 3, 15, 0, 0, 0}, false},
      {{2026, 3, 15, 23, 59, 59}, {2026, 3, 15, 0, 0, 1}, false},
      {{2026, 4, 15, 10, 0, 0}, {2026, 3, 15, 10, 0, 0}, true},  // same day of another month
      {{2027, 3, 15, 10, 0, 0}, {2026, 3, 15, 10, 0, 0}, true},  // same date of another year
      {{2026, 3, 1, 0, 0, 0}, {2026, 2, 28, 23, 59, 59}, true},
      {{2027, 1, 1, 0, 0, 1}, {2026, 12, 31, 23, 0, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now.ToIso() + " vs " + c.stored.ToIso());
    Clock::Set(c.now);
    EXPECT_EQ(TimeChecker::DayChecker(c.stored), c.differs);
    EXPECT_EQ(TimeChecker::DayChecker(TimeChecker::DayCode(c.stored)), c.differs);
  }
  Clock::Set({2026, 3, 15, 10, 0, 0});
  EXPECT_TRUE(TimeChecker::DayChecker(15));  // a bare day of the month names no date
  EXPECT_TRUE(TimeChecker::DayChecker(0));
}

TEST_F(PlayerStateTest, TimeSpanDaysCountsWholeDaysTowardZero) {
  Clock::Set({2026, 1, 1, 10, 0, 0});
  struct Case {
    std::vector<std::string> date;
    int days;
  };
  const std::vector<Case> cases = {
      {{"2026", "1", "1"}, 0},      // today at midnight, ten hours ago
      {{"2025", "12", "31"}, -1},   // across the year end
      {{"2025", "12", "25"}, -7},
      {{"2025", "12", "24"}, -8},
      {{"2026", "1", "2"}, 0},      // 14 hours ahead
      {{"2026", "1", "3"}, 1},
      {{""}, -99},
      {{"2026"}, -99},
      {{"2026", "2", "30"}, -99},
      {{"x", "1", "1"}, -99},
      {{"2026", "1"}, -99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date[0] + "_" + (c.date.size() > 1 ? c.date[1] : "") + "_" + (c.date.size() > 2 ? c.date[2] : ""));
    EXPECT_EQ(TimeChecker::TimeSpanDays(c.date), c.days);
  }
  EXPECT_EQ(TimeChecker::SplitDate(""), std::vector<std::string>{""});
  EXPECT_EQ(TimeChecker::SplitDate("2026_3_15"), (std::vector<std::string>{"2026", "3", "15"}));
  EXPECT_EQ(TimeChecker::DateText({2026, 3, 5, 1, 2, 3}), "2026_3_5");
}

TEST_F(PlayerStateTest, DailyTimeCheckerOpensOnALaterCalendarDay) {
  DateTime now{2026, 3, 1, 0, 30, 0};
  struct Case {
    int y, m, d;
    bool open;
    int sum;
  };
  const Case cases[] = {
      {0, 0, 0, true, 1},        // nothing stored yet
      {2026, 3, 1, false, 0},    // today
      {2026, 2, 28, true, -1},   // yesterday, across the month end
      {2026, 2, 27, true, -2},
      {2025, 3, 1, true, -365},
      {2026, 3, 2, false, 0},    // a day ahead (clock set back): not before now's day
      {2026, 13, 1, true, 1},    // damaged: counts as nothing stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    int sum = 99;
    EXPECT_EQ(TimeChecker::DailyTimeChecker(now, c.y, c.m, c.d, sum), c.open);
    EXPECT_EQ(sum, c.sum);
  }
}

TEST_F(PlayerStateTest, TheLimitedOfferStaysHiddenThroughTheSeventhDayAndThenClearsTheChoice) {
  EXPECT_FALSE(TimeChecker::DontShowUpLimitedForWeek());  // no player state
  auto& p = Start();
  Clock::Set({2026, 3, 20, 9, 0, 0});
  p.SetDontShowUpForWeek_Date(TimeChecker::DateText({2026, 3, 13, 0, 0, 0}));  // 7 days ago
  EXPECT_FALSE(TimeChecker::DontShowUpLimitedForWeek());  // the choice was not made
  p.SetDontShowUpForWeek_Limited(true);
  EXPECT_TRUE(TimeChecker::DontShowUpLimitedForWeek());
  EXPECT_TRUE(p.DontShowUpForWeek_Limited());
  p.SetDontShowUpForWeek_Date(TimeChecker::DateText({2026, 3, 12, 0, 0, 0}));  // 8 days ago
  EXPECT_FALSE(TimeChecker::DontShowUpLimitedForWeek());
  EXPECT_FALSE(p.DontShowUpForWeek_Limited());
  EXPECT_EQ(foundation::EncryptedPlayerPrefs::GetInt("DontShowUpForWeek_Limited", -1), 0);
}
