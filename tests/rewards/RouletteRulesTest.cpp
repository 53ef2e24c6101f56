// The prize wheel's rules: the draw always stops on a sector, the stop angle lands inside it,
// the fixed prizes, and the cycle of free spin, ad spin, cool-down and 24-hour return.
#include <gtest/gtest.h>

#include "foundation/ResourceLoader.h"
#include "rewards/RouletteRules.h"
#include "rewards/RouletteTable.h"
#include "tests/foundation/PlayerStateFixture.h"

using rewards::RouletteRules;
using rewards::RouletteTable;

// The fraction is dropped: 360 / 7 = 51.4 gives 51. No sectors give 0 degrees instead of a
// division by zero.
TEST(RouletteDraw, TheSectorAngleIsAWholeNumberOfDegrees) {
  const struct {
    int sectors;
    float deg;
  } cases[] = {{8, 45}, {7, 51}, {5, 72}, {12, 30}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(RouletteRules::SectorDegrees(c.sectors), c.deg) << c.sectors;
}

// Sectors count from 1, and 0 means none. The running sums here are 1, 1, 3, 3, 3, 3, 3, 4 and the
// first sum above r wins: r = 1 passes sector 1 and the weightless sector 2 and stops on 3. A
// value of 4, the full sum, or below 0 is refused.
TEST(RouletteDraw, PickWalksTheWeightsAndRefusesTheFullSum) {
  const std::vector<float> w{1, 0, 2, 0, 0, 0, 0, 1};
  const struct {
    double r;
    int sector;
  } cases[] = {{0, 1}, {0.999, 1}, {1, 3}, {2.5, 3}, {3, 8}, {3.999, 8}, {4, 0}, {-0.1, 0}};
  for (const auto& c : cases) EXPECT_EQ(RouletteRules::Pick(w, c.r), c.sector) << c.r;
  // Without any weight there is no winner, even at r = 0.
  EXPECT_EQ(RouletteRules::Pick({0, 0, 0}, 0), 0);
}

TEST(RouletteDraw, TenThousandSeededDrawsAllStopOnASectorThatCanWin) {
  // The fixed seed repeats the same draws on every run, so the counts below cannot vary by chance.
  engine::RandomStream random(20261226);
  const std::vector<float> w{3, 0, 1, 5, 0, 2, 1, 0.5f};
  // Nine counters, so that the sector number serves as the index; index 0 stays unused.
  std::vector<int> hits(9, 0);
  for (int i = 0; i < 10000; ++i) {
    const int k = RouletteRules::Draw(w, random);
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 8);
    ++hits[static_cast<size_t>(k)];
  }
  EXPECT_EQ(hits[2] + hits[5], 0) << "a sector of weight 0 never wins";
  EXPECT_GT(hits[4], hits[1]) << "the heaviest sector wins most";
  // Sector 8 has 0.5 of a total weight of 12.5, about 400 wins in 10,000 draws.
  EXPECT_GT(hits[8], 0);
}

TEST(RouletteDraw, AWheelWeightedOnTheFirstSectorStopsInsideItAfterTwoOrThreeTurns) {
  engine::RandomStream random(7);
  std::vector<float> w(8, 0.f);
  w[0] = 1;
  bool sawTwo = false, sawThree = false;
  for (int i = 0; i < 500; ++i) {
    const auto spin = RouletteRules::PlanSpin(w, random);
    ASSERT_EQ(spin.sector, 1);
    ASSERT_TRUE(spin.turns == 2 || spin.turns == 3) << spin.turns;
    // Taking off the full turns leaves the resting angle. Two turns allow 770 to 805 degrees,
    // three allow 1130 to 1165. The 35 degrees allowed are ten fewer than one of eight sectors
    // covers.
    const float within = spin.stopAngle - 360.f * static_cast<float>(spin.turns);
    ASSERT_GE(within, 50.f);
    ASSERT_LE(within, 85.f);
    (spin.turns == 2 ? sawTwo : sawThree) = true;
  }
  EXPECT_TRUE(sawTwo && sawThree);
}

using RouletteCycleTest = PlayerStateTest;

// Each row names the sector and then the gold, hammer, cross, bomb and color it adds. Sectors 0
// and 9 lie outside the wheel and must add nothing.
TEST_F(RouletteCycleTest, EachSectorGrantsItsFixedPrizeAndSectorsBeyondTheEighthNothing) {
  const struct {
    int sector;
    int gold, hammer, cross, bomb, color;
  } cases[] = {{1, 0, 1, 0, 0, 0}, {2, 100, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 1}, {4, 150, 0, 0, 0, 0},
               {5, 0, 0, 0, 1, 0}, {6, 50, 0, 0, 0, 0},  {7, 0, 0, 1, 0, 0}, {8, 200, 0, 0, 0, 0},
               {9, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    auto& p = Restart();
    // Counts are read before the grant and only the differences compared, so what the player
    // already holds does not matter.
    const int g = p.Gold(), h = p.ItemHammer(), x = p.ItemCross(), b = p.ItemBomb(), col = p.ItemColor();
    // The grant must report true exactly when the row lists a prize.
    EXPECT_EQ(RouletteRules::GrantPrize(p, c.sector), c.gold + c.hammer + c.cross + c.bomb + c.color > 0) << c.sector;
    EXPECT_EQ(p.Gold() - g, c.gold) << c.sector;
    EXPECT_EQ(p.ItemHammer() - h, c.hammer) << c.sector;
    EXPECT_EQ(p.ItemCross() - x, c.cross) << c.sector;
    EXPECT_EQ(p.ItemBomb() - b, c.bomb) << c.sector;
    EXPECT_EQ(p.ItemColor() - col, c.color) << c.sector;
  }
}

// The daily flag marks the free spin as used and the ads flag the ad spin. Refresh gives the
// seconds left of the cool-down and clears both flags when it ends.
TEST_F(RouletteCycleTest, FreeSpinThenAdSpinThenTheCoolDownThenBothFreeAgain) {
  auto& p = Start();
  const RouletteRules rules(3600);
  const engine::DateTime t0{2026, 3, 15, 10, 0, 0};
  rules.InitStamp(p, t0);
  EXPECT_EQ(rules.Refresh(p, t0), 0);
  EXPECT_TRUE(RouletteRules::FreeSpinOffered(p));
  EXPECT_FALSE(RouletteRules::AdSpinOffered(p, true)) << "the ad spin follows the free spin";

  EXPECT_TRUE(rules.TakeFreeSpin(p, t0));
  EXPECT_FALSE(rules.TakeFreeSpin(p, t0)) << "one free spin a cycle";
  EXPECT_FALSE(RouletteRules::FreeSpinOffered(p));
  EXPECT_TRUE(RouletteRules::AdSpinOffered(p, true));
  EXPECT_FALSE(RouletteRules::AdSpinOffered(p, false)) << "offline no ad spin";
  // Two hours exceed the one-hour cool-down, yet the free spin stays used, because the cool-down
  // starts with the ad spin.
  EXPECT_EQ(rules.Refresh(p, t0.AddSeconds(7200)), 0) << "without the ad spin nothing counts down";
  EXPECT_TRUE(p.IsDailyRoulette());

  const engine::DateTime t1 = t0.AddSeconds(7200);
  EXPECT_TRUE(rules.TakeAdSpin(p, t1));
  EXPECT_FALSE(RouletteRules::AdSpinOffered(p, true)) << "never during the cool-down";
  // 600 of the 3600 seconds have passed, so 3000 are left.
  EXPECT_DOUBLE_EQ(rules.Refresh(p, t1.AddSeconds(600)), 3000);
  EXPECT_TRUE(p.IsAdsRoulette());
  // The cool-down is over at exactly 3600 seconds, not one second later.
  EXPECT_EQ(rules.Refresh(p, t1.AddSeconds(3600)), 0);
  EXPECT_FALSE(p.IsAdsRoulette());
  EXPECT_FALSE(p.IsDailyRoulette());
  EXPECT_TRUE(RouletteRules::FreeSpinOffered(p));
}

TEST_F(RouletteCycleTest, BothSpinsComeBackTwentyFourHoursAfterTheLastSpin) {
  const engine::DateTime t0{2026, 3, 15, 10, 0, 0};
  const struct {
    const char* what;
    bool adSpin;
    int64_t later;
    bool free;
  } cases[] = {
      {"free spin, a second short of a day", false, 86399, false},
      {"free spin, a day later", false, 86400, true},
      {"ad spin, a second short of a day", true, 86399, false},
      {"ad spin, a day later", true, 86400, true},
  };
  for (const auto& c : cases) {
    auto& p = Restart();
    // With a cool-down of a full day, the cases with an ad spin end at the same moment as those
    // with the free spin alone.
    const RouletteRules rules(86400);
    rules.TakeFreeSpin(p, t0);
    if (c.adSpin) rules.TakeAdSpin(p, t0);
    // The flags and the time of the spin have to survive a restart, as the wait is judged on the
    // player read back.
    auto& again = Restart();
    rules.Refresh(again, t0.AddSeconds(c.later));
    EXPECT_EQ(RouletteRules::FreeSpinOffered(again), c.free) << c.what;
    EXPECT_EQ(again.IsAdsRoulette(), c.adSpin && !c.free) << c.what;
  }
}

// 23 hours are 82,800 seconds, and 86,400 less that leaves 3600.
TEST_F(RouletteCycleTest, AStampOfTwentyThreeHoursAgoLeavesAnHourOfADayLongCoolDown) {
  auto& p = Start();
  const RouletteRules rules(86400);
  const engine::DateTime now{2026, 3, 15, 10, 0, 0};
  rules.TakeFreeSpin(p, now.AddSeconds(-23 * 3600));
  rules.TakeAdSpin(p, now.AddSeconds(-23 * 3600));
  EXPECT_DOUBLE_EQ(rules.Refresh(p, now), 3600);
}

TEST_F(RouletteCycleTest, ABrokenStampFreesTheSpinsInsteadOfLockingThem) {
  auto& p = Start();
  p.SetIsDailyRoulette(true);
  p.SetIsAdsRoulette(true);
  p.SetRouletteYear(2026);
  // Month 13 makes the stamp no valid date, so no waiting time can be counted from it while both
  // spins are marked as used.
  p.SetRouletteMonth(13);
  EXPECT_EQ(RouletteRules(3600).Refresh(p, engine::Clock::Now()), 0);
  EXPECT_FALSE(p.IsAdsRoulette());
  EXPECT_TRUE(RouletteRules::FreeSpinOffered(p));
}

TEST(RouletteTableCheck, TheShippedTableLoadsAndBrokenTablesAreNamed) {
  const RouletteTable shipped = RouletteTable::Load();
  EXPECT_EQ(shipped.sectors.size(), 8u);
  EXPECT_TRUE(shipped.Problems().empty());

  // The first case labels sector 1 as item 0 with amount 100, while that sector grants one hammer.
  const struct {
    const char* what;
    const char* text;
    const char* problem;
  } cases[] = {
      {"a label showing another prize",
       R"({"sectors":[{"weight":1,"item":0,"amount":100},{"weight":1,"item":0,"amount":100}],"coolTime":60,"spinMilliseconds":4000})",
       "sectors[0]: shows another prize than the sector's"},
      {"no weight",
       R"({"sectors":[{"weight":0,"item":1,"amount":1},{"weight":0,"item":0,"amount":100}],"coolTime":60,"spinMilliseconds":4000})",
       "sectors: no positive weight"},
      {"no cool-down",
       R"({"sectors":[{"weight":1,"item":1,"amount":1},{"weight":1,"item":0,"amount":100}],"coolTime":0,"spinMilliseconds":4000})",
       "coolTime: 1 to 86400 seconds"},
  };
  for (const auto& c : cases) {
    auto loaded = foundation::ResourceLoader<RouletteTable>::Parse(c.text, "test");
    // These texts are well formed and must parse; their wrong values are for Problems to report.
    ASSERT_TRUE(loaded.ok()) << c.what;
    const auto problems = loaded.record.Problems();
    // Looks for the exact message among the problems, since a table may have others too.
    EXPECT_NE(std::find(problems.begin(), problems.end(), std::string(c.problem)), problems.end()) << c.what;
  }
}
