// The saving box's fill on a clear and the star chests' price, draw and count.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/ResourceLoader.h"
#include "rewards/SavingBox.h"
#include "rewards/StarChest.h"
#include "tests/rewards/FreshPlayerFixture.h"

using rewards::SavingBox;
using rewards::StarChest;

class RewardModelTest : public FreshPlayerTest {
 protected:
  // Total stars spread over stages of three.
  static void GiveStars(foundation::PlayerData& p, int total) {
    for (int stage = 1; total > 0; ++stage, total -= 3) p.SetLevelStartCount(stage, std::min(3, total));
  }
};

TEST_F(RewardModelTest, NewlyEarnedStarsFillTheSavingBoxUpToItsCapacity) {
  struct Case {
    int stored, before, got;
    std::vector<int> amounts;
    int after;
  };
  const Case cases[] = {
      {3950, 0, 3, {30, 20}, 4000},  // the third star finds the box full and flies nothing
      {0, 0, 3, {30, 60, 90}, 180},
      {0, 1, 3, {60, 90}, 150},
      {0, 2, 3, {90}, 90},
      {500, 3, 3, {}, 500},  // a replay without a new star adds nothing
      {500, 2, 1, {}, 500},  // a worse replay neither
      {4000, 0, 3, {}, 4000},
  };
  for (const Case& c : cases) {
    auto& p = Fresh();
    p.SetSavingCoin(c.stored);
    std::vector<int> amounts;
    for (const SavingBox::Fill& f : SavingBox::FillOnClear(p, c.before, c.got)) amounts.push_back(f.amount);
    EXPECT_EQ(amounts, c.amounts) << c.stored << " " << c.before << "->" << c.got;
    EXPECT_EQ(p.SavingCoin(), c.after) << c.stored << " " << c.before << "->" << c.got;
    EXPECT_EQ(SavingBox::Full(p), c.after >= 4000);
  }
}

TEST_F(RewardModelTest, TheChestGaugeShowsTheUnspentStarsAgainstTwenty) {
  struct Case {
    int stars, opened;
    const char* label;
    bool payable;
  };
  const Case cases[] = {
      {39, 0, "39 / 20", true}, {39, 1, "19 / 20", false}, {45, 0, "45 / 20", true},
      {20, 1, "0 / 20", false}, {10, 2, "0 / 20", false},  // older data: more chests than stars
      {0, 0, "0 / 20", false},
      {20, 0, "20 / 20", true}, {40, 1, "20 / 20", true},  // exactly the price pays
  };
  for (const Case& c : cases) {
    auto& p = Fresh();
    GiveStars(p, c.stars);
    p.SetStarBoxOpenCount(c.opened);
    EXPECT_EQ(StarChest::Label(p), c.label) << c.stars << " " << c.opened;
    EXPECT_EQ(StarChest::Payable(p), c.payable) << c.stars << " " << c.opened;
  }
}

TEST_F(RewardModelTest, EachChestGrantsItsCoinsAndTwoDifferentBoostersOnce) {
  auto& p = Start();
  GiveStars(p, 39);
  engine::Random::Seed(11);
  const std::vector<int>& gold = StarChest::GoldList();
  const std::set<int> amounts(gold.begin(), gold.end());

  struct Paid {
    bool forAd;
    bool opens;
    int openedAfter;
  };
  // 39 stars: one chest paid, then the ad chest, then no second paid chest.
  const Paid steps[] = {{false, true, 1}, {true, true, 1}, {false, false, 1}};
  for (const Paid& s : steps) {
    const int coins = p.Gold();
    const int boosters = p.ItemHammer() + p.ItemCross() + p.ItemBomb() + p.ItemColor();
    const auto chest = StarChest::Open(p, s.forAd);
    ASSERT_EQ(chest.has_value(), s.opens);
    EXPECT_EQ(p.StarBoxOpenCount(), s.openedAfter);
    if (!chest) {
      EXPECT_EQ(p.Gold(), coins);
      continue;
    }
    EXPECT_TRUE(amounts.count(chest->coins));
    EXPECT_EQ(p.Gold(), coins + chest->coins);
    EXPECT_EQ(p.ItemHammer() + p.ItemCross() + p.ItemBomb() + p.ItemColor(), boosters + 2);
    EXPECT_LT(static_cast<int>(chest->first), static_cast<int>(chest->second));
  }
  EXPECT_EQ(StarChest::Label(p), "19 / 20");
}

TEST_F(RewardModelTest, EveryPairOfBoostersCanComeOutOfAChest) {
  auto& p = Start();
  engine::Random::Seed(5);
  std::set<std::pair<int, int>> pairs;
  for (int i = 0; i < 600; ++i) {
    const auto chest = StarChest::Open(p, true);
    ASSERT_TRUE(chest);
    ASSERT_NE(chest->first, board::EUseItem::NONE);
    pairs.insert({static_cast<int>(chest->first), static_cast<int>(chest->second)});
  }
  EXPECT_EQ(pairs.size(), 6u);
  EXPECT_EQ(p.StarBoxOpenCount(), 0);
}

TEST(StarChestData, ABrokenCoinListIsNamedAndTheShippedOneIsSound) {
  struct Case {
    std::vector<int> list;
    size_t problems;
  };
  const Case cases[] = {{{}, 1}, {{100, 0, -5}, 2}, {{100, 200}, 0}};
  for (const Case& c : cases) EXPECT_EQ(StarChest::Check({c.list}).size(), c.problems);
  auto shipped = foundation::ResourceLoader<rewards::StarChestData>::Load(StarChest::kResource);
  ASSERT_TRUE(shipped.ok());
  EXPECT_TRUE(StarChest::Check(shipped.record).empty());
}
