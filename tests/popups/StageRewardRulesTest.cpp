// What a won stage pays and when the clear result asks for more: the weighted draw of the special
// reward, the grant of a clear, the special ad's payout and cool-down, and the review request.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "popups/ClearReward.h"
#include "popups/RateUsRule.h"
#include "popups/SpecialAdCoolDown.h"
#include "popups/WeightedDraw.h"
#include "tests/foundation/PlayerStateFixture.h"

using board::EUseItem;
using popups::ClearReward;
using popups::RateUsRule;
using popups::SpecialAdCoolDown;
using popups::WeightedDraw;

// Pick takes a number counted from 1 and returns the index of the entry whose share holds it, or
// -1 when no share does. With weights {3, 2}, numbers 1 to 3 give entry 0, 4 and 5 give entry 1,
// and 0 or 6 would lie outside the table.
TEST(WeightedDraw, EveryEntryGetsItsWeightsShareOfTheDrawnNumbers) {
  struct Case {
    std::vector<int> weights;
    int r;
    int expected;
  };
  // A negative weight has to count as zero, not be added to a running sum: with {-4, 2} a plain
  // sum would end at -2, and r = 2 would find no entry instead of entry 1.
  const Case cases[] = {
      {{1, 1}, 1, 0}, {{1, 1}, 2, 1},          // the last entry is reachable
      {{1}, 1, 0},                              // a one-entry table of weight 1 draws its entry
      {{3, 2}, 3, 0}, {{3, 2}, 4, 1}, {{3, 2}, 5, 1},
      {{0, 3}, 1, 1}, {{-4, 2}, 2, 1},          // weights below 1 never win
      {{1, 1}, 0, -1}, {{1, 1}, 3, -1}, {{}, 1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(WeightedDraw::Pick(c.weights, c.r), c.expected) << "r=" << c.r;
  EXPECT_EQ(WeightedDraw::Draw({}), -1);
  // With no positive weight there is nothing to draw from, so Draw answers -1 just as it does for
  // an empty table.
  EXPECT_EQ(WeightedDraw::Draw({0, -1}), -1);
  // The fixed seed makes the 200 even draws repeatable; together they must reach both entries and
  // never give -1.
  engine::Random::Seed(3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(WeightedDraw::Draw({1, 1}));
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

// A new player on an empty profile for each case of a table.
class ClearRewardTest : public PlayerStateTest {
 protected:
  // The runtime and the key-value store are reset before the directory is deleted and made again,
  // so Start finds no saved progress. Take the returned reference anew for each case.
  foundation::PlayerData& Fresh() {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return Start();
  }
};

TEST_F(ClearRewardTest, AClearPaysItsCoinsKeepsTheBestStarsAndDrawsTheSpecialOnEveryFifteenthFirstClear) {
  struct Case {
    // A storedBefore of 0 stands for a stage not yet cleared.
    int stage, stars, storedBefore;
    int coins;
    bool special;
    int storedAfter;
  };
  // The special needs both a multiple of fifteen and no stored stars: stage 45 with 2 stars stored
  // pays the replay's 1 coin and draws nothing, while stage 30 with none pays 20 and draws.
  const Case cases[] = {
      {2, 2, 0, 20, false, 2},   // first clear
      {2, 1, 3, 1, false, 3},    // a worse replay keeps the best
      {2, 3, 1, 1, false, 3},    // a better replay is stored
      {15, 1, 0, 20, true, 1},   // first clear of a fifteenth stage
      {30, 3, 0, 20, true, 3},
      {16, 3, 0, 20, false, 3},
      {45, 2, 2, 1, false, 2},   // a replay never draws
  };
  // One entry of weight 1 makes the draw certain, so a due special always adds exactly two
  // hammers.
  ClearReward table;
  table.items = {{EUseItem::HAMMER, 2}};
  table.weights = {1};
  for (const Case& c : cases) {
    auto& p = Fresh();
    p.SetGold(100);
    p.SetItemHammer(0);
    if (c.storedBefore > 0) p.SetLevelStartCount(c.stage, c.storedBefore);
    // The level start count holds the stage's best stars. The earlier value is read here, before
    // the grant can overwrite it.
    ClearReward::Grant g = table.GrantClear(p, c.stage, c.stars, p.GetLevelStartCount(c.stage));
    EXPECT_EQ(g.coins, c.coins) << c.stage;
    EXPECT_EQ(p.Gold(), 100 + c.coins) << c.stage;
    EXPECT_EQ(g.specialIndex >= 0, c.special) << c.stage;
    EXPECT_EQ(p.ItemHammer(), c.special ? 2 : 0) << c.stage;
    EXPECT_EQ(p.GetLevelStartCount(c.stage), c.storedAfter) << c.stage;
  }
}

TEST_F(ClearRewardTest, TheSpecialAdGrantsAgainExactlyTheRewardTheClearDrew) {
  auto& p = Start();
  const ClearReward table = ClearReward::Standard();
  ASSERT_GE(table.items.size(), 5u);
  // An entry with item NONE pays its amount in coins, which the payout for index 0 below relies
  // on.
  ASSERT_EQ(table.items[0].useItem, EUseItem::NONE);
  ClearReward::Grant coins = table.SpecialAdPayout(p, 0);
  EXPECT_EQ(coins.coins, table.items[0].amount);
  // The special amount repeats the coins already reported and is not a second payment: the gold
  // rises by that amount once.
  EXPECT_EQ(coins.specialAmount, table.items[0].amount);
  EXPECT_EQ(p.Gold(), table.items[0].amount);
  const int bombs = p.ItemBomb();
  ClearReward::Grant bomb = table.SpecialAdPayout(p, 3);
  EXPECT_EQ(bomb.coins, 0);
  EXPECT_EQ(p.ItemBomb(), bombs + table.items[3].amount);
  EXPECT_EQ(p.Gold(), table.items[0].amount);
}

TEST_F(ClearRewardTest, WithoutADrawnRewardTheSpecialAdPaysCoinsOrOneOfTheFourBoostersByItsDraw) {
  auto& p = Start();
  const ClearReward table = ClearReward::Standard();
  engine::Random::Seed(5);
  std::set<int> kinds;
  for (int i = 0; i < 100; ++i) {
    // Gold and the four boosters are packed into one number with a separate factor each, so a
    // single difference shows what was paid: two hammers add 2000, two bombs 200000.
    const int before = p.Gold() + p.ItemHammer() * 1000 + p.ItemCross() * 10000 + p.ItemBomb() * 100000 + p.ItemColor() * 1000000;
    ClearReward::Grant g = table.SpecialAdPayout(p, -1);
    const int after = p.Gold() + p.ItemHammer() * 1000 + p.ItemCross() * 10000 + p.ItemBomb() * 100000 + p.ItemColor() * 1000000;
    if (g.specialIndex < 0) {
      EXPECT_EQ(g.coins, ClearReward::kSpecialAdCoins);
      EXPECT_EQ(after - before, ClearReward::kSpecialAdCoins);
    } else {
      // The factors follow the table's order. Index 0 has factor 0 because the coin entry is not
      // expected from this draw; plain coins come back as -1.
      static const int kScale[5] = {0, 1000, 10000, 100000, 1000000};
      EXPECT_EQ(after - before, kScale[g.specialIndex] * table.items[static_cast<size_t>(g.specialIndex)].amount);
    }
    kinds.insert(g.specialIndex);
  }
  EXPECT_EQ(kinds, (std::set<int>{-1, 1, 2, 3, 4}));
}

using SpecialAdCoolDownTest = PlayerStateTest;

TEST_F(SpecialAdCoolDownTest, TheFirstAdIsThereAtOnceThenWaitsItsCoolDownAlsoAcrossARestart) {
  const engine::DateTime now{2026, 3, 15, 10, 0, 0};
  auto& p = Start();
  EXPECT_LE(SpecialAdCoolDown::Remaining(p, now), 0);
  // Setting up the stamp on a new profile must not start the wait.
  SpecialAdCoolDown::InitStamp(p, now);
  EXPECT_LE(SpecialAdCoolDown::Remaining(p, now), 0);
  SpecialAdCoolDown::Restart(p, now);
  EXPECT_EQ(SpecialAdCoolDown::Remaining(p, now), SpecialAdCoolDown::kCoolTimeSeconds);
  auto& again = Restart();
  // The second InitStamp must leave the saved stamp alone. Were it rewritten, the remaining time
  // would not be the full cool-down less the 100 seconds passed.
  SpecialAdCoolDown::InitStamp(again, now.AddSeconds(100));
  EXPECT_EQ(SpecialAdCoolDown::Remaining(again, now.AddSeconds(100)), SpecialAdCoolDown::kCoolTimeSeconds - 100);
  EXPECT_LE(SpecialAdCoolDown::Remaining(again, now.AddSeconds(SpecialAdCoolDown::kCoolTimeSeconds)), 0);
  // Month 13 makes the saved stamp an impossible date, which must count as ready rather than block
  // the ad.
  again.SetRewardMonth(13);
  EXPECT_LE(SpecialAdCoolDown::Remaining(again, now), 0);
}

TEST(SpecialAdCoolDownLabel, ShowsMinutesAndTwoDigitSeconds) {
  // Fractions are cut, not rounded, negative times show as zero, and minutes do not roll over into
  // hours, so 3600 seconds read 60:00.
  const std::pair<double, const char*> cases[] = {{125, "2:05"}, {0, "0:00"}, {-3, "0:00"}, {59.9, "0:59"}, {3600, "60:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(SpecialAdCoolDown::Label(seconds), text) << seconds;
}

using RateUsRuleTest = PlayerStateTest;

TEST_F(RateUsRuleTest, TheReviewIsAskedFromLevelFifteenOncePerCalendarDayAndNeverAfterTheLinkWasOpened) {
  const engine::DateTime now{2026, 3, 15, 10, 0, 0};
  struct Case {
    int level;
    bool rated;
    engine::DateTime asked;  // year 0: never asked
    bool due;
  };
  const Case cases[] = {
      {14, false, {0, 0, 0}, false},
      {15, false, {0, 0, 0}, true},
      {40, true, {0, 0, 0}, false},
      {20, false, {2026, 3, 15}, false},  // asked earlier today
      {20, false, {2026, 3, 14}, true},
      {20, false, {2026, 2, 15}, true},   // the same day of the month, a month ago
  };
  for (const Case& c : cases) {
    // Saved values outlive a restart, so the level, the rated flag and the whole date are written
    // again for each case.
    auto& p = Restart();
    p.SetPresentLevel(c.level);
    p.SetIsRateUs(c.rated);
    p.SetRateUsYear(c.asked.year);
    p.SetRateUsMonth(c.asked.month);
    p.SetRateUsDay(c.asked.day);
    EXPECT_EQ(RateUsRule::Due(p, now), c.due) << c.level << " " << c.asked.ToIso();
  }
  // The rated flag is not set here; the last case left it false.
  auto& p = Restart();
  p.SetPresentLevel(15);
  p.SetRateUsYear(0);
  p.SetRateUsMonth(0);
  p.SetRateUsDay(0);
  ASSERT_TRUE(RateUsRule::Due(p, now));
  RateUsRule::MarkAsked(p, now);
  // An hour later is still 15 March, so the request stays quiet until the date changes.
  EXPECT_FALSE(RateUsRule::Due(p, now.AddSeconds(3600)));
  EXPECT_TRUE(RateUsRule::Due(p, now.AddDays(1)));
}
