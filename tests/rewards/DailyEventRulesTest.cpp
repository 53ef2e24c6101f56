// The rules of the daily events: the weekly bonus's cycle and single grant, hot time's windows
// and blocks, the world-map ad coins' cycle and rest, and the small once-a-day gifts.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "rewards/AdCoinRules.h"
#include "rewards/DailyGifts.h"
#include "rewards/HotTimeSystem.h"
#include "rewards/WeeklyBonusOpening.h"
#include "tests/foundation/PlayerStateFixture.h"

using rewards::AdCoinRules;
using rewards::DailyGifts;
using rewards::HotTimeSystem;
using rewards::RewardItem;
using rewards::WeeklyBonusOpening;
using rewards::WeeklyBonusTable;

using WeeklyBonusTest = PlayerStateTest;

TEST_F(WeeklyBonusTest, OpeningShowsTheStoredDayAndAdvancesItAtOnceWrappingAfterTheLastDay) {
  const WeeklyBonusTable week = WeeklyBonusTable::Standard();
  ASSERT_EQ(week.CycleLength(), 7);
  // The stored number is a zero-based index of the day to show, and Open writes the next one
  // before anything is granted: 2 shows 2 and stores 3, 6 shows 6 and wraps to 0. A value outside
  // the cycle, such as 9 or -3, counts as day 0 and stores 1.
  const struct {
    int stored, shown, next;
    bool last;
  } cases[] = {{0, 0, 1, false}, {2, 2, 3, false}, {5, 5, 6, false}, {6, 6, 0, true}, {9, 0, 1, false}, {-3, 0, 1, false}};
  for (const auto& c : cases) {
    auto& p = Restart();
    p.SetWeeklyXDay(c.stored);
    WeeklyBonusOpening opening(week);
    EXPECT_EQ(opening.Open(&p), c.shown) << c.stored;
    EXPECT_EQ(p.WeeklyXDay(), c.next) << c.stored;
    EXPECT_EQ(opening.IsLastDay(), c.last) << c.stored;
  }
}

TEST_F(WeeklyBonusTest, AnOpeningGrantsItsDayOnceAndTheLastDayItsWholeList) {
  auto& p = Start();
  p.SetGold(0);
  p.SetWeeklyXDay(2);
  WeeklyBonusOpening day(WeeklyBonusTable::Standard());
  day.Open(&p);
  // Grant returns what it gave. The second call on the same opening returns an empty list, and the
  // gold stays at 200.
  EXPECT_EQ(day.Grant(&p).size(), 1u);
  EXPECT_TRUE(day.Grant(&p).empty());
  EXPECT_EQ(p.Gold(), 200);

  p.SetWeeklyXDay(6);
  const int hammers = p.ItemHammer(), colours = p.ItemColor();
  // A new opening is needed because the first has used up its grant. The last day adds 500 coins
  // to the 200, which makes 700, and one booster of each of two kinds.
  WeeklyBonusOpening last(WeeklyBonusTable::Standard());
  last.Open(&p);
  EXPECT_EQ(last.Grant(&p).size(), 3u);
  EXPECT_EQ(p.Gold(), 700);
  EXPECT_EQ(p.ItemHammer(), hammers + 1);
  EXPECT_EQ(p.ItemColor(), colours + 1);
  EXPECT_EQ(p.WeeklyXDay(), 0);

  // Without a player both calls must stay harmless: Open answers -1 and Grant gives an empty list.
  WeeklyBonusOpening stateless(WeeklyBonusTable::Standard());
  EXPECT_EQ(stateless.Open(nullptr), -1);
  EXPECT_TRUE(stateless.Grant(nullptr).empty());
}

TEST(WeeklyBonusTableCheck, BrokenListsAreNamed) {
  WeeklyBonusTable t = WeeklyBonusTable::Standard();
  EXPECT_TRUE(t.Problems().empty());
  EXPECT_TRUE(WeeklyBonusTable::Load().Problems().empty());
  // Item 7 lies outside 0 to 4 while the amount 1 is allowed, so the item alone breaks this entry;
  // the emptied last day has fewer than one reward. The whole list is compared, so the order is
  // fixed, last day first, and no further problem may appear.
  t.days[1] = {7, 1};
  t.lastDay.clear();
  const auto problems = t.Problems();
  EXPECT_EQ(problems, (std::vector<std::string>{"lastDay: 1 to 5 rewards", "days[1]: item 0 to 4, amount above 0"}));
}

using HotTimeTest = PlayerStateTest;

TEST_F(HotTimeTest, OfferedOnlyInsideTheWindowHoursOnceTheAdNetworkHasStarted) {
  auto& p = Start();
  // A window includes its first second and excludes its end: 12:59:59 is still inside the first,
  // 13:00:00 is not. The last two rows lie inside the hour and are refused only for the network
  // that has not started and for the popup already open.
  const struct {
    engine::DateTime now;
    bool sdk, popupOpen, offered;
    int window;
  } cases[] = {
      {{2026, 3, 15, 12, 59, 59}, true, false, true, 1},  {{2026, 3, 15, 13, 0, 0}, true, false, false, 0},
      {{2026, 3, 15, 11, 59, 0}, true, false, false, 0},  {{2026, 3, 15, 12, 0, 0}, true, false, true, 1},
      {{2026, 3, 15, 18, 30, 0}, true, false, true, 2},   {{2026, 3, 15, 19, 0, 0}, true, false, false, 0},
      {{2026, 3, 15, 12, 30, 0}, false, false, false, 0}, {{2026, 3, 15, 12, 30, 0}, true, true, false, 0},
  };
  for (const auto& c : cases) {
    // The index is static and would carry the window of the row before into this one, so a refused
    // row could not be told from an accepted one.
    HotTimeSystem::currentHotTimeIndex = 0;
    EXPECT_EQ(HotTimeSystem::IsCanCallHotTimePopup(p, c.now, c.sdk, c.popupOpen), c.offered) << c.now.ToIso();
    EXPECT_EQ(HotTimeSystem::currentHotTimeIndex, c.window) << c.now.ToIso();
  }
}

TEST_F(HotTimeTest, AClaimBlocksItsOwnWindowForTwentyFourHoursAndSurvivesARestart) {
  auto& p = Start();
  const engine::DateTime claim{2026, 3, 15, 12, 10, 0};
  // Asked before the claim is stored, since this call sets currentHotTimeIndex, while StoreClaim
  // is handed only the player and the time.
  ASSERT_TRUE(HotTimeSystem::IsCanCallHotTimePopup(p, claim, true, false));
  HotTimeSystem::StoreClaim(p, claim);
  auto& again = Restart();
  // The block runs from the claim at 12:10, not by date: the next day 12:05 is 23 hours 55 minutes
  // later and still refused, 12:15 is past 24 hours. The evening window is untouched.
  const struct {
    engine::DateTime now;
    bool offered;
  } cases[] = {{{2026, 3, 15, 12, 40, 0}, false}, {{2026, 3, 15, 18, 0, 0}, true},
               {{2026, 3, 16, 12, 5, 0}, false},  {{2026, 3, 16, 12, 15, 0}, true}};
  for (const auto& c : cases) EXPECT_EQ(HotTimeSystem::IsCanCallHotTimePopup(again, c.now, true, false), c.offered) << c.now.ToIso();
}

TEST(HotTimeCoins, TheMultipliedAmountRoundsHalvesToTheEvenNeighbour) {
  // The first two rows are the halves: 562.5 goes down to 562 and 337.5 goes up to 338, both even.
  // Rounding halves upwards would give 563 for the first.
  const struct {
    float g, n;
    int coins;
  } cases[] = {{250, 2.25f, 562}, {150, 2.25f, 338}, {150, 1.5f, 225}, {60, 1, 60}, {300, 2, 600}, {100, 2.5f, 250}};
  for (const auto& c : cases) EXPECT_EQ(HotTimeSystem::Coins(c.g, c.n), c.coins) << c.g << " x " << c.n;
}

TEST(HotTimeCoins, EveryDrawIsOneOfTheSixAmountsAndEachComesUp) {
  engine::RandomStream random(99);
  std::map<int, int> seen;
  for (int i = 0; i < 600; ++i) ++seen[HotTimeSystem::DrawRandomRewardCoin(random)];
  // Counted before the loop below, because seen[amount] inserts a missing amount with 0. An even
  // draw gives about 100 of each in 600, so 50 leaves a wide margin, and the fixed seed keeps the
  // result the same.
  EXPECT_EQ(seen.size(), 6u);
  for (int amount : HotTimeSystem::randomRewardCoin) EXPECT_GT(seen[amount], 50) << amount;
}

using AdCoinTest = PlayerStateTest;

TEST_F(AdCoinTest, FourAdsPayTheirCoinsTheFourthABoosterAndOnlyItStampsTheRest) {
  auto& p = Start();
  p.SetGold(0);
  const AdCoinRules rules(1200);
  engine::RandomStream random(5);
  const int boostersBefore = p.ItemHammer() + p.ItemCross() + p.ItemBomb() + p.ItemColor();
  const engine::DateTime t0{2026, 3, 15, 10, 0, 0};
  const int expected[] = {100, 150, 200, 250};
  for (int n = 0; n < 4; ++n) {
    // Looked at before each payout, so the last round still finds no stamp after three grants. A
    // negative booster means that none came.
    EXPECT_FALSE(AdCoinRules::Stamp().IsSet(p)) << "no stamp before the fourth grant";
    const auto g = rules.PayOut(p, t0.AddSeconds(60 * n), random);
    EXPECT_EQ(g.coins, expected[n]);
    EXPECT_EQ(g.booster >= 0, n == 3);
  }
  EXPECT_EQ(p.Gold(), 700);
  EXPECT_EQ(p.ItemHammer() + p.ItemCross() + p.ItemBomb() + p.ItemColor(), boostersBefore + 1);
  // The fourth grant comes at 3 times 60 seconds, so the rest of 1200 seconds counts from 180, not
  // from the first ad.
  EXPECT_EQ(*AdCoinRules::Stamp().Read(p), t0.AddSeconds(180));
  EXPECT_TRUE(AdCoinRules::Resting(p));

  const auto during = rules.PayOut(p, t0.AddSeconds(600), random);
  EXPECT_EQ(during.coins, 0) << "nothing during the rest";
  EXPECT_EQ(p.Gold(), 700);
  // With 1000 of the 1200 seconds gone, 200 remain. Refresh still refuses at 1199 and ends the
  // rest at exactly 1200, putting the ad count back to 0.
  EXPECT_DOUBLE_EQ(rules.Remaining(p, t0.AddSeconds(180 + 1000)), 200);
  EXPECT_FALSE(rules.Refresh(p, t0.AddSeconds(180 + 1199)));
  auto& again = Restart();
  EXPECT_TRUE(rules.Refresh(again, t0.AddSeconds(180 + 1200))) << "a rest that ran out while closed ends";
  EXPECT_EQ(again.ContinueAdCount(), 0);
}

TEST_F(AdCoinTest, EachOfTheFourBoostersCanComeWithTheFourthAd) {
  std::set<int> boosters;
  // Created outside the loop so that the draws go on from one another; a stream seeded anew each
  // time would give the same booster 64 times.
  engine::RandomStream random(11);
  for (int i = 0; i < 64; ++i) {
    auto& p = Restart();
    // Three ads already counted make the next payout the fourth, the one with a booster.
    p.SetContinueAdCount(3);
    boosters.insert(AdCoinRules(1200).PayOut(p, engine::Clock::Now(), random).booster);
  }
  EXPECT_EQ(boosters, (std::set<int>{0, 1, 2, 3}));
}

using DailyGiftTest = PlayerStateTest;

TEST_F(DailyGiftTest, APageCoinPaysOncePerCalendarDayHoweverOftenItIsTaken) {
  auto& p = Start();
  p.SetGold(0);
  for (auto page : {DailyGifts::Page::Channel, DailyGifts::Page::MoreGames}) {
    // One minute before midnight: 59 seconds later it is still the same date and the coin stays
    // taken, and one second after that it is available again. The date decides, not a span of 24
    // hours.
    const engine::DateTime late{2026, 3, 15, 23, 59, 0};
    EXPECT_TRUE(DailyGifts::PageCoinAvailable(p, page, late));
    EXPECT_EQ(DailyGifts::TakePageCoin(p, page, late), 200);
    EXPECT_EQ(DailyGifts::TakePageCoin(p, page, late), 0) << "a double tap pays once";
    EXPECT_FALSE(DailyGifts::PageCoinAvailable(p, page, late.AddSeconds(59)));
    EXPECT_TRUE(DailyGifts::PageCoinAvailable(p, page, {2026, 3, 16, 0, 0, 0}));
  }
  EXPECT_EQ(p.Gold(), 400) << "the two pages keep their own dates";
}

TEST_F(DailyGiftTest, TheReturnBonusIsGrantedOnceForGood) {
  auto& p = Start();
  p.SetGold(0);
  const int hammers = p.ItemHammer();
  EXPECT_TRUE(DailyGifts::TakeReturnBonus(p));
  // The restart between the two calls shows that the grant is remembered in the saved state and
  // not just in memory.
  auto& again = Restart();
  EXPECT_FALSE(DailyGifts::TakeReturnBonus(again));
  EXPECT_EQ(again.Gold(), 200);
  EXPECT_EQ(again.ItemHammer(), hammers + 1);
}
