// The ticket, the chests and the saving box as a player reaches them through the driver: a stage
// won fills the box and feeds the ticket, whose stars reach the gauge after a restart; the ticket
// popup's claims and the pass; the chest popup's paid and ad chests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "board/StageManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Device.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "foundation/PlayerData.h"
#include "rewards/PrimiumTicketSystem.h"
#include "scenes/PopupManager.h"
#include "scenes/UserGold.h"

namespace {

using engine::Json;

// Runs the whole game headless on a profile directory of its own and plays it through the driver's
// JSON commands. State is read back from the dump or straight from the player data. Calling
// StartGame again within a test is a restart: the directory stays, so saved progress must come
// back from it.
class RewardsFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("GQ_AD_SDK_KEY", (std::string(80, 'k') + "_Z9x7Q").c_str(), 1);
    // The process id and the test's name keep tests that run at the same time out of each other's
    // profiles.
    dir_ = (std::filesystem::temp_directory_path() /
            ("gq_rewards_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    StartGame();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    // The stage number is static and would otherwise carry over into the next test.
    board::StageManager::StageNumber = 0;
    // The season test sets the game clock through the driver, so the system clock is put back
    // here.
    engine::Clock::UseSystemClock();
    std::filesystem::remove_all(dir_);
    ::unsetenv("GQ_AD_SDK_KEY");
  }
  // The game started as the executable starts it, on this test's profile; again for a restart.
  void StartGame() {
    // The running game and the loaded store are dropped first, so that what follows is read from
    // the data directory and not from memory.
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    engine::Device::SetScreenSize(720, 1280);
    AppOptions o;
    o.headless = true;
    o.dataDir = dir_;
    const char* assets = std::getenv("GQ_ASSETS");
    o.assetsDir = assets ? assets : GQ_SOURCE_DIR "/assets";
    o.seed = 7;
    o.script = "-";
    ASSERT_TRUE(SetUpGame(o));
  }
  // A refused command fails the test but does not end it, and the answer is still returned. Where
  // a refusal is the expected result, use Tappable instead.
  Json Do(const Json& cmd) {
    Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  Json Rewards() { return Do({{"do", "dump"}})["rewards"]; }
  void Seconds(double s) { Do({{"do", "seconds"}, {"s", s}}); }
  void Tap(const std::string& name) { Do({{"do", "tap"}, {"name", name}}); }
  // This is a real tap and not a query: when it succeeds, the button has been pressed and its
  // effects follow.
  bool Tappable(const std::string& name) {
    return engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", name}}).value("ok", false);
  }
  // Looks through both the popup stack and the notices. Without a popup manager no popup counts as
  // open, so a wait for closing is then met at once.
  bool OpenPopup(const std::string& name) {
    scenes::PopupManager* host = scenes::PopupManager::instance();
    if (!host) return false;
    for (engine::GameObject* g : host->Stack())
      if (g->name() == name) return true;
    for (engine::GameObject* g : host->Notices())
      if (g->name() == name) return true;
    return false;
  }
  // Runs the game until the popup is open, or closed when open is false, and gives false if the
  // time runs out first.
  bool WaitFor(const std::string& name, float seconds, bool open = true) {
    return engine::Driver::RunUntil([&] { return OpenPopup(name) == open; }, seconds);
  }
  // The text must match one whole text of the popup; a part of it is not enough.
  bool PopupShows(const std::string& popup, const std::string& text) {
    const Json popups = Do({{"do", "dump"}})["popups"];
    for (const Json& p : popups)
      if (p.value("name", "") == popup)
        for (const Json& t : p["texts"])
          if (t.get<std::string>() == text) return true;
    return false;
  }
  // Each journal entry adds 1 if it is a LogEvent call with this name and 0 otherwise, so a test
  // can tell one event from a repeated one.
  int Events(const std::string& name) {
    int n = 0;
    const Json journal = Do({{"do", "dump"}})["services"]["analytics"]["journal"];
    for (const Json& e : journal)
      n += e["call"] == "LogEvent" && e["args"]["name"] == name;
    return n;
  }
  void SetPlayer(const Json& values) { Do({{"do", "player_set"}, {"player", values}}); }
  void MainScene() {
    Do({{"do", "load"}, {"scene", "MainScene"}});
    Seconds(1.5);
  }
  foundation::PlayerData& Player() { return *foundation::PlayerData::GetInstance(); }

  std::string dir_;
};

TEST_F(RewardsFlowTest, AWonStageFillsTheSavingBoxAndItsStarsReachTheTicketAfterARestart) {
  // Leaves room for 50 coins below the capacity of 4000, so that the first star's 30 fit and a
  // second star's coins meet the limit.
  SetPlayer({{"SavingCoin", 3950}, {"PresentLevel", 1}});
  // Into stage 2 through the curtain, as its map button goes.
  MainScene();
  scenes::PopupManager::instance()->InputStageNumber(2);
  scenes::PopupManager::instance()->CallLoadingTutorialPop("GameScene", 0);
  Do({{"do", "until"}, {"scene", "GameScene"}, {"timeout", 20}});
  ASSERT_TRUE(WaitFor("Popup_MissionGuid", 10));
  Seconds(1);
  // The guide covers the start of the stage and has to be gone before the hints are played.
  Tap("Popup_MissionGuid/GuideTapArea");
  ASSERT_TRUE(WaitFor("Popup_MissionGuid", 5, false));
  Seconds(0.5);
  ASSERT_TRUE(Do({{"do", "play_hints"}, {"moves", 200}}).value("won", false));
  ASSERT_TRUE(WaitFor("Popup_MissionClear", 60));
  // The number of stars won is read and not assumed, and the expectations follow from it: one star
  // gives 3950 + 30 = 3980, two or more fill the box to 4000.
  const int stars = Player().GetLevelStartCount(2);
  // Stored at once: 30 for the first star, then what the box still takes.
  const int expectedBox = stars >= 2 ? 4000 : 3980;
  EXPECT_EQ(Rewards()["savingBox"]["coins"], expectedBox);
  EXPECT_EQ(Rewards()["ticket"]["pending"], stars);
  // Time for the result popup to count up its gauge. The stored amount must be the same before and
  // after, as the animation only shows it.
  Seconds(5);
  EXPECT_EQ(Rewards()["savingBox"]["coins"], expectedBox) << "the fill stops at the capacity";
  EXPECT_TRUE(PopupShows("Popup_MissionClear", std::to_string(expectedBox) + " / 4000"))
      << "the clear result's gauge counted the coins in";
  if (stars >= 2) EXPECT_TRUE(Tappable("SavingBoxButton")) << "a full box opens its popup from the result";

  // Closed before the map stepped the stars into the gauge: they wait in the player state.
  StartGame();
  EXPECT_EQ(Rewards()["ticket"]["pending"], stars);
  Do({{"do", "load"}, {"scene", "MainScene"}});
  // Kept short so that some stars are still pending when the ticket is opened; the assertion below
  // guards this.
  Seconds(0.2);
  // Opened while the map's button still steps the stars in: the popup follows.
  ASSERT_GT(Rewards()["ticket"]["pending"], 0);
  Tap("PrimiumTicketButton");
  // Allows half a second a star and one second more, so 2.5 seconds for three stars.
  Seconds(0.5 * stars + 1);
  const Json ticket = Rewards()["ticket"];
  EXPECT_EQ(ticket["pending"], 0);
  // Level 1 takes one star and level 2 two.
  const int level = stars >= 3 ? 3 : 2, star = stars >= 3 ? 0 : stars - 1;
  // From level 1 with no stars, one star gives level 2 with 0, two give level 2 with 1, and three
  // give level 3 with 0.
  EXPECT_EQ(ticket["level"], level);
  EXPECT_EQ(ticket["stars"], star);
  EXPECT_TRUE(PopupShows("Pop_PrimiumTicket", std::to_string(star) + " / " + std::to_string(level)));
}

// A season lasts 15 days, and the days left are 15 less the whole days since its start. A start 14
// days and some hours back leaves 1, and one three days ahead of the clock leaves 15 + 3 = 18.
TEST_F(RewardsFlowTest, TheSeasonIsJudgedAtStartOnTheGameClock) {
  struct Case {
    const char* start;
    int remainDay, level;
    bool pass;
  };
  // The clock reads 2027-01-20 10:00 at every start.
  const Case cases[] = {
      {"2027-01-05T10:00:01", 1, 9, true},    // 14 days and 23:59:59 back: the last day
      {"2027-01-05T10:00:00", 15, 1, false},  // 15 days back: a new season, the pass lapses
      {"2027-01-23T10:00:00", 18, 9, true},   // a clock set back keeps the season
  };
  for (const Case& c : cases) {
    Do({{"do", "clock"}, {"iso", "2027-01-20T10:00:00"}});
    // Level 9 and a bought pass make a new season visible, since it puts both back. The values
    // take effect through the restart, where the season is judged.
    SetPlayer({{"PrimiumTicketRewardDate", c.start}, {"PrimiumTicketLevel", 9}, {"IsBuyPrimiumTicket", true}});
    StartGame();
    const Json ticket = Rewards()["ticket"];
    EXPECT_EQ(ticket["remainDay"], c.remainDay) << c.start;
    EXPECT_EQ(ticket["level"], c.level) << c.start;
    EXPECT_EQ(ticket["pass"], c.pass) << c.start;
  }
}

// The free and the premium track each keep their own count of claimed rows. At level 6 five rows
// are open on each, those of levels 1 to 5.
TEST_F(RewardsFlowTest, TicketRowsAreClaimedInOrderAndThePassOpensThePremiumTrack) {
  SetPlayer({{"PrimiumTicketLevel", 6}, {"Gold", 0}});
  MainScene();
  Tap("PrimiumTicketButton");
  ASSERT_TRUE(WaitFor("Pop_PrimiumTicket", 2));
  Seconds(1);
  const rewards::TicketRewardTable& table = rewards::PrimiumTicketSystem::GetInstance()->ItemValue;
  // A row whose item is "None" pays coins, which the comparison of the gold with its count below
  // relies on.
  ASSERT_EQ(table.Row(0)->Item, "None");
  Tap("Pop_PrimiumTicket/FreeGetButton");
  EXPECT_EQ(Rewards()["ticket"]["claimedFree"], 1);
  EXPECT_EQ(Player().Gold(), table.Row(0)->Count);
  EXPECT_EQ(Events("Season_free_item_01"), 1) << "a free claim names the level it paid, in two digits";
  EXPECT_FALSE(Tappable("Pop_PrimiumTicket/PrimiumGetButton")) << "no premium claim without the pass";
  Seconds(1.5);
  Tap("Pop_PrimiumTicket/AllClaimButton");
  EXPECT_EQ(Rewards()["ticket"]["claimedFree"], 5) << "rows up to level 5's, the current level's waits";
  Seconds(1.5);
  // With five rows claimed at level 6, no free row is left to take.
  EXPECT_FALSE(Tappable("Pop_PrimiumTicket/FreeGetButton"));

  Tap("Pop_PrimiumTicket/BuyTicketButton");
  Seconds(1.5);
  EXPECT_EQ(Rewards()["ticket"]["pass"], true);
  // The premium track starts at its first row although five free rows are already claimed.
  Tap("Pop_PrimiumTicket/PrimiumGetButton");
  EXPECT_EQ(Rewards()["ticket"]["claimedPremium"], 1);
  Seconds(1.5);
  Tap("Pop_PrimiumTicket/AllClaimButton");
  EXPECT_EQ(Rewards()["ticket"]["claimedPremium"], 5);
  Seconds(1.5);
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitFor("Pop_PrimiumTicket", 2, false));
}

TEST_F(RewardsFlowTest, APaidChestCountsWhenItsPopupClosesEarlyAndTheAdChestDoesNot) {
  Json stars = Json::object();
  // A chest costs 20 stars, so 45 pay for two and leave 5: the label goes from 45 to 25 after the
  // first.
  for (int stage = 1; stage <= 15; ++stage) stars["Star_Level" + std::to_string(stage)] = 3;  // 45 stars
  SetPlayer(stars);
  SetPlayer({{"Gold", 0}});
  MainScene();
  EXPECT_EQ(Rewards()["chests"]["label"], "45 / 20");
  Tap("StarChestButton");
  ASSERT_TRUE(WaitFor("Popup_StarChestOpen", 2));
  EXPECT_EQ(Rewards()["chests"]["opened"], 1) << "paid when drawn";
  // The gold was set to 0 above, so this is the first chest's pay alone, credited before the chest
  // is tapped.
  const int firstCoins = Player().Gold();
  EXPECT_GT(firstCoins, 0);
  Seconds(0.5);
  Tap("Popup_StarChestOpen/ChestButton");
  Seconds(2.5);
  // Closes the popup without a claim. Neither the count nor the coins may change, because both
  // were settled when the chest was drawn.
  Tap("Popup_StarChestOpen/CloseButton");
  ASSERT_TRUE(WaitFor("Popup_StarChestOpen", 2, false));
  EXPECT_EQ(Rewards()["chests"]["opened"], 1);
  EXPECT_EQ(Player().Gold(), firstCoins);
  Seconds(0.5);
  EXPECT_EQ(Rewards()["chests"]["label"], "25 / 20");

  Tap("StarChestButton");
  ASSERT_TRUE(WaitFor("Popup_StarChestOpen", 2));
  const int afterSecond = Player().Gold();
  Seconds(0.5);
  Tap("Popup_StarChestOpen/ChestButton");
  Seconds(2.5);
  Tap("Popup_StarChestOpen/ClaimButton");
  Seconds(2);
  Tap("Popup_StarChestOpen/AdChestButton");
  Seconds(2);
  // Measured against the balance after the second paid chest, so any gain comes from the ad chest.
  EXPECT_GT(Player().Gold(), afterSecond) << "the ad chest paid its coins";
  EXPECT_EQ(Rewards()["chests"]["opened"], 2) << "the ad chest is not counted";
  Tap("Popup_StarChestOpen/ChestButton");
  Seconds(2.5);
  Tap("Popup_StarChestOpen/ClaimButton");
  // Five stars left: no further chest is offered and the popup closes itself.
  ASSERT_TRUE(WaitFor("Popup_StarChestOpen", 5, false));
}

// The chest pays as it is drawn, yet its counter shows the coins the player had until they land,
// then counts them in; the ad chest starts again from the balance before it.
TEST_F(RewardsFlowTest, TheChestsCoinCounterShowsTheCoinsBeforeEachChestAndCountsThemInAsTheyLand) {
  Json stars = Json::object();
  for (int stage = 1; stage <= 15; ++stage) stars["Star_Level" + std::to_string(stage)] = 3;
  SetPlayer(stars);
  SetPlayer({{"Gold", 1000}});
  MainScene();
  // Reads the number on the popup's own coin counter, not the player's balance. It gives -1 when
  // the popup or its text is not there, which matches no expected amount.
  auto shown = [&] {
    for (engine::GameObject* g : scenes::PopupManager::instance()->Stack())
      if (g->name() == "Popup_StarChestOpen")
        if (auto* gold = g->GetComponentInChildren<scenes::UserGold>())
          if (auto* text = gold->UserGoldText.Get()) return std::stoi(text->text);
    return -1;
  };
  // Taps the chest and claims it, and gives every value the counter showed until all landed.
  auto openAndClaim = [&] {
    // The first value is taken once the chest is open but before the claim. Then 90 steps of a
    // thirtieth of a second watch the counter for 3 seconds, noting a value only when it changes.
    Tap("Popup_StarChestOpen/ChestButton");
    Seconds(2.5);
    std::vector<int> seen{shown()};
    Tap("Popup_StarChestOpen/ClaimButton");
    for (int i = 0; i < 90; ++i) {
      Seconds(1.0 / 30);
      if (shown() != seen.back()) seen.push_back(shown());
    }
    return seen;
  };
  Tap("StarChestButton");
  ASSERT_TRUE(WaitFor("Popup_StarChestOpen", 2));
  Seconds(0.5);
  ASSERT_GT(Player().Gold(), 1000) << "paid when drawn";
  EXPECT_EQ(shown(), 1000) << "before the chest is opened";
  const int afterFirst = Player().Gold();
  std::vector<int> seen = openAndClaim();
  EXPECT_EQ(seen.front(), 1000) << "opened, not yet landed";
  EXPECT_EQ(seen.back(), afterFirst);
  // The start and end values alone would make two entries, so a third proves a step in between.
  EXPECT_GT(seen.size(), 2u) << "counted up, not set";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

  Tap("Popup_StarChestOpen/AdChestButton");
  // Waits for the balance itself to rise, so the next check catches the counter still at the old
  // amount while the coins are already paid.
  ASSERT_TRUE(engine::Driver::RunUntil([&] { return Player().Gold() > afterFirst; }, 3)) << "the ad chest paid";
  EXPECT_EQ(shown(), afterFirst);
  seen = openAndClaim();
  EXPECT_EQ(seen.front(), afterFirst);
  EXPECT_EQ(seen.back(), Player().Gold());
  EXPECT_GT(seen.size(), 2u);
}

TEST_F(RewardsFlowTest, TheSavingBoxIsSoldOnlyFullAndItsPurchaseGrantsOnce) {
  // One coin short of full, the closest the box comes to being for sale.
  SetPlayer({{"SavingCoin", 3999}, {"Gold", 0}});
  MainScene();
  Tap("SavingBoxButton");
  ASSERT_TRUE(WaitFor("Popup_SavingBox", 2));
  Seconds(1);
  EXPECT_FALSE(Tappable("Popup_SavingBox/PurchaserButton")) << "below 4,000 only the greyed button shows";
  Tap("Popup_SavingBox/PurchaserButtonGray");
  Seconds(1);
  EXPECT_EQ(Player().SavingCoin(), 3999);
  EXPECT_EQ(Player().Gold(), 0);

  // The box is filled while its popup stays open, which has to swap the grey button for the real
  // one by itself.
  SetPlayer({{"SavingCoin", 4000}});
  Seconds(0.2);
  Tap("Popup_SavingBox/PurchaserButton");
  Seconds(2);
  EXPECT_EQ(Player().SavingCoin(), 0) << "the purchase empties the box";
  const int paid = Player().Gold();
  EXPECT_GT(paid, 0);
  EXPECT_EQ(Events("WorldMap_Coinbank"), 1);
  EXPECT_FALSE(Tappable("Popup_SavingBox/PurchaserButton")) << "the emptied box is not for sale";
  // Further time in which a second grant for the same purchase would show up in the gold.
  Seconds(2);
  EXPECT_EQ(Player().Gold(), paid);
  EXPECT_EQ(Rewards()["savingBox"]["coins"], 0);
}

}  // namespace
