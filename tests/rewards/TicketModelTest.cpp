// The premium ticket's rules: the season's days and reset, the star steps into the gauge, the
// pending stars across a restart, which rows can be claimed, the claim-all sweep and the grants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "rewards/PrimiumTicketSystem.h"
#include "rewards/TicketRewardTable.h"
#include "tests/rewards/FreshPlayerFixture.h"

using rewards::ItemValue;
using rewards::ItemValueList;
using rewards::PrimiumTicketSystem;
using rewards::TicketRewardTable;

namespace {

// 30 rows a track: free rows give level coins, premium rows a hammer and a bomb of the level.
ItemValueList SmallTable() {
  ItemValueList list;
  for (int k = 0; k < 30; ++k) {
    list.ItemData.push_back({k + 1, "None", "", k + 1, 0, 1});
    list.ItemPrimiumData.push_back({k + 1, "Hammer", "Bomb", k + 1, k + 1, 1});
  }
  return list;
}

bool LogHas(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

class TicketTest : public FreshPlayerTest {
 protected:
  PrimiumTicketSystem& Model() {
    PrimiumTicketSystem* m = PrimiumTicketSystem::Create();
    if (m->ItemValue.size() == 0) m->ItemValue.Add(SmallTable(), "test table");
    return *m;
  }
  // A fresh player at a level with claim counts and pass, and the model over it.
  PrimiumTicketSystem& At(int level, int free, int premium, bool pass) {
    auto& p = Fresh();
    p.SetPrimiumTicketLevel(level);
    p.SetPrimiumTicketReceiveLevel_free(free);
    p.SetPrimiumTicketReceiveLevel_primium(premium);
    p.SetIsBuyPrimiumTicket(pass);
    return Model();
  }
};

TEST_F(TicketTest, TheSeasonCountsWholeDaysAndStartsAgainAfterFifteen) {
  const engine::DateTime now{2026, 3, 15, 10, 0, 0};
  struct Case {
    const char* what;
    int64_t startSecondsBack;  // -1: never started
    int remainDay;
    bool reset;
  };
  const Case cases[] = {
      {"first boot", -1, 15, false},
      {"same day", 3600, 15, false},
      {"14 days 23 hours", 14 * 86400 + 23 * 3600, 1, false},
      {"15 days", 15 * 86400, 15, true},
      {"a year", 365 * 86400, 15, true},
      {"clock set 3 days back", -3 * 86400, 18, false},
  };
  for (const Case& c : cases) {
    auto& p = Fresh();
    if (c.startSecondsBack != -1) {
      p.SetPrimiumTicketRewardDate(now.AddSeconds(-c.startSecondsBack));
      p.SetPrimiumTicketLevel(7);
      p.SetPrimiumTicketStar(3);
      p.SetPrimiumTicketReceiveLevel_free(4);
      p.SetPrimiumTicketReceiveLevel_primium(2);
      p.SetIsBuyPrimiumTicket(true);  // bought late in the season: lapses with it
    }
    PrimiumTicketSystem& m = Model();
    m.Init(now);
    EXPECT_EQ(m.RemainDay, c.remainDay) << c.what;
    const bool fresh = c.reset || c.startSecondsBack == -1;
    EXPECT_EQ(m.LEVEL(), fresh ? 1 : 7) << c.what;
    EXPECT_EQ(m.PRIMIUMTICKETSTAR(), fresh ? 0 : 3) << c.what;
    EXPECT_EQ(m.RECEIVELEVEL_FREE(), fresh ? 0 : 4) << c.what;
    EXPECT_EQ(m.RECEIVELEVEL_PRIMIUM(), fresh ? 0 : 2) << c.what;
    EXPECT_EQ(m.ISBUYPRIMIUMTICKET(), !fresh) << c.what;
    if (fresh) EXPECT_EQ(p.PrimiumTicketRewardDate(), now) << c.what;
  }
}

// The model starts when the process starts and again at boot. A clock set in between (the
// driver's, before the boot) starts a new player's season; one set back before a season started
// in an earlier run counts more than 15 days left, as ever.
TEST_F(TicketTest, ANewPlayersSeasonStartsByTheBootsClock) {
  auto& p = Fresh();
  PrimiumTicketSystem& m = Model();
  const engine::DateTime processStart{2026, 12, 27, 17, 0, 0}, boot{2026, 3, 2, 10, 0, 0};
  m.Init(processStart);
  m.Init(boot);
  EXPECT_EQ(m.RemainDay, 15) << "not 315 days left";
  EXPECT_EQ(p.PrimiumTicketRewardDate(), boot);
  m.Init(boot.AddSeconds(-3 * 86400));
  EXPECT_EQ(m.RemainDay, 18) << "a season started before is counted from its start";
  EXPECT_EQ(p.PrimiumTicketRewardDate(), boot);
}

TEST_F(TicketTest, EachPendingStarStepsTheGaugeAndLevelLNeedsLStars) {
  struct Case {
    int level, star, pending, steps;
    int levelAfter, starAfter, pendingAfter;
    bool levelUp;
  };
  const Case cases[] = {
      {1, 0, 1, 1, 2, 0, 0, true},
      {5, 3, 2, 1, 5, 4, 1, false},
      {5, 4, 1, 1, 6, 0, 0, true},
      {30, 29, 3, 3, 30, 30, 0, false},  // the top level fills once and stays full
      {3, 0, 0, 2, 3, 0, 0, false},      // nothing pending: no step
      {1, 0, 434, 434, 29, 28, 0, true},
      {1, 0, 435, 435, 30, 0, 0, true},  // 1 + 2 + ... + 29 stars reach the top level
  };
  for (const Case& c : cases) {
    auto& p = Fresh();
    PrimiumTicketSystem& m = Model();
    m.Init({2026, 3, 15, 10, 0, 0});
    p.SetPrimiumTicketLevel(c.level);
    p.SetPrimiumTicketStar(c.star);
    m.SetGETGAMECLEARSTARCOUNT(c.pending);
    int steps = 0;
    for (int i = 0; i < c.steps; ++i) steps += m.StarStep() ? 1 : 0;
    EXPECT_EQ(steps, std::min(c.steps, c.pending)) << c.level << "/" << c.star;
    EXPECT_EQ(m.LEVEL(), c.levelAfter) << c.level << "/" << c.star;
    EXPECT_EQ(m.PRIMIUMTICKETSTAR(), c.starAfter) << c.level << "/" << c.star;
    EXPECT_EQ(m.GETGAMECLEARSTARCOUNT(), c.pendingAfter) << c.level << "/" << c.star;
    EXPECT_EQ(m.IsLevelup, c.levelUp) << c.level << "/" << c.star;
  }
}

TEST_F(TicketTest, StarsOfAClearReachTheGaugeAfterTheGameIsClosedAndOpened) {
  Start();
  Model().Init({2026, 3, 15, 10, 0, 0});
  Model().AddClearStars(3);
  Model().AddClearStars(2);
  Restart();
  PrimiumTicketSystem& m = Model();
  m.Init({2026, 3, 15, 11, 0, 0});
  ASSERT_EQ(m.GETGAMECLEARSTARCOUNT(), 5);
  while (m.StarStep()) {
  }
  // Level 1 takes 1 star, level 2 takes 2: five stars make level 3 with 2 of 3.
  EXPECT_EQ(m.LEVEL(), 3);
  EXPECT_EQ(m.PRIMIUMTICKETSTAR(), 2);
  Restart();
  EXPECT_EQ(Model().GETGAMECLEARSTARCOUNT(), 0);
}

TEST_F(TicketTest, OnlyTheNextRowOfATrackIsClaimableAndTheLastRowWaitsForLevelThirty) {
  struct Case {
    int level, free, premium;
    bool pass;
    bool freeClaim, premiumClaim, notice;
  };
  const Case cases[] = {
      {1, 0, 0, false, false, false, false},
      {2, 0, 0, false, true, false, true},    // reaching level 2 frees the reward of level 1
      {5, 4, 0, false, false, false, false},  // the current level's own reward waits
      {5, 0, 0, false, true, false, true},
      {5, 4, 0, true, false, true, true},     // the pass opens the premium track
      {5, 4, 4, true, false, false, false},
      {30, 28, 0, false, true, false, true},
      {30, 29, 0, false, true, false, false},  // row 29 has its own button, no notice
      {30, 30, 30, true, false, false, false},
      {29, 29, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    PrimiumTicketSystem& m = At(c.level, c.free, c.premium, c.pass);
    const std::string at = std::to_string(c.level) + " " + std::to_string(c.free) + " " + std::to_string(c.premium);
    EXPECT_EQ(m.CanClaim(false), c.freeClaim) << at;
    EXPECT_EQ(m.CanClaim(true), c.premiumClaim) << at;
    EXPECT_EQ(m.SomethingToClaim(), c.notice) << at;
  }
}

TEST_F(TicketTest, AClaimGrantsItsRowOnceAndCountsIt) {
  auto& p = Start();
  PrimiumTicketSystem& m = Model();
  p.SetPrimiumTicketLevel(4);
  p.SetIsBuyPrimiumTicket(true);
  p.SetGold(0);
  const int hammers = p.ItemHammer(), bombs = p.ItemBomb();
  EXPECT_EQ(m.Claim(false), 0);
  EXPECT_EQ(m.Claim(false), 1);
  EXPECT_EQ(m.Claim(false), 2);
  EXPECT_EQ(m.Claim(false), std::nullopt);  // row 3 is level 4's own
  EXPECT_EQ(p.Gold(), 1 + 2 + 3);
  EXPECT_EQ(m.Claim(true), 0);
  EXPECT_EQ(p.ItemHammer(), hammers + 1);
  EXPECT_EQ(p.ItemBomb(), bombs + 1);
  EXPECT_EQ(m.RECEIVELEVEL_FREE(), 3);
  EXPECT_EQ(m.RECEIVELEVEL_PRIMIUM(), 1);
}

TEST_F(TicketTest, ClaimAllTakesEveryClaimableRowButTheLastAndAnimatesOnlyTheFinalClaim) {
  using Claimed = PrimiumTicketSystem::Claimed;
  struct Case {
    int level, free, premium;
    bool pass;
    std::vector<Claimed> claims;
  };
  const Case cases[] = {
      {5, 0, 0, false, {{false, 0, false}, {false, 1, false}, {false, 2, false}, {false, 3, true}}},
      {5, 3, 0, true, {{true, 0, false}, {false, 3, false}, {true, 1, false}, {true, 2, false}, {true, 3, true}}},
      {3, 0, 0, true, {{true, 0, false}, {false, 0, false}, {true, 1, true}, {false, 1, false}}},
      {30, 29, 0, false, {}},
      {1, 0, 0, true, {}},
  };
  for (const Case& c : cases) {
    PrimiumTicketSystem& m = At(c.level, c.free, c.premium, c.pass);
    const std::vector<Claimed> got = m.ClaimAll();
    ASSERT_EQ(got.size(), c.claims.size()) << c.level;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].premium, c.claims[i].premium) << c.level << " claim " << i;
      EXPECT_EQ(got[i].row, c.claims[i].row) << c.level << " claim " << i;
      EXPECT_EQ(got[i].animated, c.claims[i].animated) << c.level << " claim " << i;
    }
    EXPECT_FALSE(m.SomethingToClaim()) << c.level;
  }
}

TEST_F(TicketTest, AMissingRowNeverSpendsAClaim) {
  auto& p = Start();
  PrimiumTicketSystem* m = PrimiumTicketSystem::Create();
  ItemValueList shortList = SmallTable();
  shortList.ItemData.resize(2);
  engine::Log::TakeRecent();
  m->ItemValue.Add(shortList, "short table");
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "short table: ItemData has 2 rows, not 30"));
  p.SetPrimiumTicketLevel(10);
  p.SetPrimiumTicketReceiveLevel_free(2);
  EXPECT_EQ(m->Claim(false), std::nullopt);
  EXPECT_EQ(m->RECEIVELEVEL_FREE(), 2);
}

TEST_F(TicketTest, EveryGrantNameAddsItsGoodsAndAnUnknownNameAddsNothing) {
  struct Case {
    const char* name;
    int gold, hammer, cross, bomb, color;
  };
  const Case cases[] = {
      {"None", 5, 0, 0, 0, 0},         {"Hammer", 0, 5, 0, 0, 0},       {"Cross", 0, 0, 5, 0, 0},
      {"Bomb", 0, 0, 0, 5, 0},         {"Color", 0, 0, 0, 0, 5},        {"Hammer+Cross", 0, 5, 5, 0, 0},
      {"Hammer+Bomb", 0, 5, 0, 5, 0},  {"Hammer+Color", 0, 5, 0, 0, 5}, {"Bomb+Color", 0, 0, 0, 5, 5},
      {"Cross+Color", 0, 0, 5, 0, 5},  {"hammer", 0, 0, 0, 0, 0},       {"Hammer+", 0, 0, 0, 0, 0},
      {"Cross+Bomb", 0, 0, 0, 0, 0},
  };
  auto& p = Start();
  for (const Case& c : cases) {
    const int g = p.Gold(), h = p.ItemHammer(), x = p.ItemCross(), b = p.ItemBomb(), k = p.ItemColor();
    EXPECT_EQ(TicketRewardTable::Apply(p, c.name, 5), TicketRewardTable::Known(c.name)) << c.name;
    EXPECT_EQ(p.Gold() - g, c.gold) << c.name;
    EXPECT_EQ(p.ItemHammer() - h, c.hammer) << c.name;
    EXPECT_EQ(p.ItemCross() - x, c.cross) << c.name;
    EXPECT_EQ(p.ItemBomb() - b, c.bomb) << c.name;
    EXPECT_EQ(p.ItemColor() - k, c.color) << c.name;
  }
}

TEST(TicketRewardTable, RowsCountTheirGrantsAndTheShippedTableIsComplete) {
  TicketRewardTable t;
  ItemValueList list = SmallTable();
  t.Add(list, "test table");
  t.Add(list, "test table");  // loading twice adds nothing
  EXPECT_EQ(t.size(), 60u);
  EXPECT_EQ(t.Row(0)->itemCount, 1);
  EXPECT_EQ(TicketRewardTable::Grants(*t.Row(0)).size(), 1u);
  EXPECT_EQ(t.Row(30)->itemCount, 2);
  EXPECT_EQ(TicketRewardTable::Grants(*t.Row(30)).size(), 2u);
  EXPECT_EQ(t.Row(60), nullptr);

  engine::Log::TakeRecent();
  TicketRewardTable shipped;
  ASSERT_TRUE(shipped.Load());
  EXPECT_EQ(shipped.size(), 60u);
  for (const std::string& line : engine::Log::TakeRecent())
    EXPECT_EQ(line.find(TicketRewardTable::kResource), std::string::npos) << line;
}
