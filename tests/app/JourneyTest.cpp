// The roads a player walks, from a fresh profile, booted as the game boots, every step a tap, a
// drag or the back key through the real pointer routing: the first start with its opening
// offer, stage 1's tutorial and a win, the map with the marker's flight, stage 2 lost on the
// day's first failure and left by Map and by Retry through the offer, a continue bought with
// coins, a booster bought and used, pause and leave, the shop with a purchase, the settings,
// every world-map widget opened and closed, the stage lists and the exit question. Each road
// says where the player lands and what was paid.
#include <algorithm>
#include <string>
#include <vector>

#include "board/StageManager.h"
#include "engine/core/Device.h"
#include "engine/core/Scene.h"
#include "scenes/PopupManager.h"
#include "tests/popups/SystemPopupsFixture.h"

namespace {

using engine::Json;

bool Has(const Json& list, const std::string& name) { return std::find(list.begin(), list.end(), Json(name)) != list.end(); }

}  // namespace

class JourneyTest : public SystemPopupsTest {
 protected:
  void SetUp() override {
    SystemPopupsTest::SetUp();
    Do({{"do", "clock"}, {"iso", "2026-03-02T10:00:00"}});
  }

  std::string Scene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  Json Tappable() { return Dump()["tappable"]; }
  bool CanTap(const std::string& name) { return Has(Tappable(), name); }
  std::vector<std::string> Popups() {
    std::vector<std::string> out;
    const Json dump = Dump();
    for (const auto& p : dump["popups"]) out.push_back(p["name"]);
    return out;
  }
  bool Shows(const std::string& popup) {
    const auto names = Popups();
    return std::find(names.begin(), names.end(), popup) != names.end();
  }
  bool WaitFor(const std::string& popup, double seconds, bool open = true) {
    return engine::Driver::RunUntil([&] { return Shows(popup) == open; }, static_cast<float>(seconds));
  }
  void Back(double after = 1) {
    Seconds(0.6);  // the host's repeat delay
    Do({{"do", "key"}, {"key", "escape"}});
    Seconds(after);
  }
  void Until(const std::string& scene) { Do({{"do", "until"}, {"scene", scene}, {"timeout", 20}}); }

  // The world map with nothing over it: the stage buttons and the widgets take the finger. On a
  // return from a stage the intro comes back until its Play was tapped in this run; the player
  // taps Play.
  void ExpectOnTheMap(int currentStage) {
    EXPECT_EQ(Scene(), "MainScene");
    const std::string stage = "Stage_" + std::to_string(currentStage);
    EXPECT_TRUE(engine::Driver::RunUntil(
        [&] {
          if (!Dump()["popups"].empty()) return false;
          const Json list = Tappable();
          if (Has(list, "PlayButton")) Do({{"do", "tap"}, {"name", "PlayButton"}});
          return Has(list, stage);
        },
        10))
        << Dump()["popups"].dump() << Tappable().dump();
    Seconds(0.5);
    const Json list = Tappable();
    EXPECT_TRUE(Has(list, stage)) << list.dump();
    EXPECT_TRUE(Has(list, "ShopButton")) << list.dump();
  }

  // A fresh player's first start: the week's first bonus, then the limited offer, both closed.
  void FirstStart() {
    Boot();
    ASSERT_TRUE(WaitFor("Popup_WeeklyBonus", 3)) << Dump()["popups"].dump();
    EXPECT_EQ(Player().Gold(), 0);
    Tap("Popup_WeeklyBonus/ConfirmButton", 1.5);
    EXPECT_EQ(Player().Gold(), 100) << "the week's first day pays 100 coins";
    ASSERT_TRUE(WaitFor("Popup_LimitedShop", 3)) << "the opening offer follows";
    Tap("Popup_LimitedShop/CloseButton", 1.5);
    ExpectOnTheMap(1);
    EXPECT_EQ(Player().Gold(), 100);
  }

  // From the map into a stage through its button; past the mission guide.
  void EnterFromMap(int stage) {
    Tap("Stage_" + std::to_string(stage), 0);
    Until("GameScene");
    EXPECT_EQ(board::StageManager::StageNumber, stage);
    ASSERT_TRUE(WaitFor("Popup_MissionGuid", 10)) << Dump()["popups"].dump();
    Seconds(1);
    Tap("Popup_MissionGuid/GuideTapArea", 0);
    ASSERT_TRUE(WaitFor("Popup_MissionGuid", 5, false));
    Seconds(0.5);
  }
  // A stage played to its win by the hint moves, to the clear result.
  void Win() {
    const Json played = Do({{"do", "play_hints"}, {"moves", 200}});
    ASSERT_TRUE(played.value("won", false)) << played.dump();
    ASSERT_TRUE(WaitFor("Popup_MissionClear", 30)) << Dump()["popups"].dump();
    Seconds(3);
  }
  // The moves run out with the missions open: the continue offer is up.
  void RunOutOfMoves() {
    auto* stage = board::StageManager::GetInstance();
    ASSERT_NE(stage, nullptr);
    stage->PreMoveCount = 1;
    const Json played = Do({{"do", "play_hints"}, {"moves", 1}});
    ASSERT_TRUE(played.value("failed", false)) << played.dump();
    ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5)) << Dump()["popups"].dump();
    Seconds(0.5);
  }
  // A player who has cleared `cleared` stages, at the map.
  void StartAt(int cleared) {
    Do({{"do", "player_set"}, {"player", {{"PresentLevel", cleared}}}});
    Boot();
    CloseOffer();
    ExpectOnTheMap(cleared + 1);
  }
};

TEST_F(JourneyTest, FirstStartTheTutorialStageAWinAndTheMarkerFlyingOn) {
  FirstStart();
  Tap("Stage_1", 0);
  Until("GameScene");
  Seconds(3);
  // The first stage teaches: every step is a touch or the swap it shows.
  for (int step = 0; step < 12; ++step) {
    const Json practice = Dump()["practice"];
    if (!practice.value("active", false)) break;
    if (practice["condition"] == "TOUCH") {
      Tap("TutorialTouch", 1.5);
    } else if (practice["condition"] == "SWAP") {
      const Json& s = practice["swap"];
      Do({{"do", "swap"}, {"x", s["x"]}, {"y", s["y"]}, {"dir", s["dir"]}});
      Seconds(3);
    } else {
      Seconds(1);
    }
  }
  ASSERT_FALSE(Dump()["practice"].value("active", true)) << "the tutorial ends";
  Win();
  EXPECT_EQ(Player().Gold(), 120) << "a first clear pays 20 coins";
  EXPECT_EQ(Player().PresentLevel(), 1);
  Tap("Popup_MissionClear/GoMainButton", 0);
  Until("MainScene");
  // Back on the map the marker flies from the stage won to the next one.
  ASSERT_FALSE(Dump()["worldmap"]["marker"].is_null());
  EXPECT_TRUE(engine::Driver::RunUntil([&] { return Dump()["worldmap"]["marker"].value("moving", false); }, 5))
      << "the marker takes off";
  Seconds(5);
  EXPECT_EQ(Dump()["worldmap"]["marker"]["stage"], 2);
  EXPECT_FALSE(Dump()["worldmap"]["marker"]["moving"].get<bool>());
  ExpectOnTheMap(2);
  EXPECT_EQ(Player().Gold(), 120);
}

TEST_F(JourneyTest, StageTwoLostOnTheDaysFirstFailureLeadsThroughTheOfferToRetryAndThenToTheMap) {
  StartAt(1);
  const int gold = Player().Gold();
  EnterFromMap(2);
  RunOutOfMoves();
  Tap("Popup_BuyToRemainMove/CloseButton", 0);
  ASSERT_TRUE(WaitFor("Popup_MissionFail", 5));
  Seconds(1);
  Tap("Popup_MissionFail/FailRePlayButton", 0.6);
  ASSERT_TRUE(WaitFor("Popup_LimitedShop", 3)) << "the day's first failure meets the offer";
  Tap("Popup_LimitedShop/CloseButton", 0);
  Until("GameScene");
  ASSERT_TRUE(WaitFor("Popup_MissionGuid", 10)) << "stage 2 again";
  EXPECT_EQ(board::StageManager::StageNumber, 2);
  Seconds(1);
  Tap("Popup_MissionGuid/GuideTapArea", 1);
  RunOutOfMoves();
  Tap("Popup_BuyToRemainMove/CloseButton", 0);
  ASSERT_TRUE(WaitFor("Popup_MissionFail", 5));
  Seconds(1);
  Tap("Popup_MissionFail/FailGoMainButton", 0);
  EXPECT_FALSE(Shows("Popup_LimitedShop")) << "the second failure of the day leaves at once";
  Until("MainScene");
  ExpectOnTheMap(2);
  EXPECT_EQ(Player().Gold(), gold) << "losing costs nothing";
  EXPECT_EQ(Player().PresentLevel(), 1);
}

TEST_F(JourneyTest, AContinueBoughtWithCoinsAddsMovesAndTheStageGoesOn) {
  StartAt(1);
  Do({{"do", "player_set"}, {"player", {{"Gold", 1500}}}});
  EnterFromMap(2);
  RunOutOfMoves();
  Tap("Popup_BuyToRemainMove/ContinueCoinButton", 0);
  ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5, false));
  ASSERT_TRUE(WaitFor("Popup_RemainMovePlus", 5));
  ASSERT_TRUE(WaitFor("Popup_RemainMovePlus", 10, false));
  EXPECT_EQ(Player().Gold(), 500) << "a continue costs 1000 coins";
  EXPECT_EQ(board::StageManager::GetInstance()->PreMoveCount, 5);
  EXPECT_EQ(Scene(), "GameScene");
  EXPECT_TRUE(CanTap("PauseButton")) << "the board is the player's again";
  const Json played = Do({{"do", "play_hints"}, {"moves", 1}});
  EXPECT_EQ(played["moves"], 1);
}

TEST_F(JourneyTest, ABoosterBoughtInAStageAndUsedOnTheBoard) {
  StartAt(1);
  Do({{"do", "player_set"}, {"player", {{"Gold", 5000}, {"ItemHammer", 0}}}});
  EnterFromMap(2);
  // With none owned, the booster's button offers to buy.
  Tap("BoosterHammer", 1);
  ASSERT_TRUE(WaitFor("Popup_ItemBuy", 3)) << Dump()["popups"].dump();
  const int gold = Player().Gold();
  Tap("Popup_ItemBuy/BuyItemButton", 1.5);
  EXPECT_GT(Player().ItemHammer(), 0) << "bought";
  EXPECT_LT(Player().Gold(), gold) << "paid with coins";
  const int bought = Player().ItemHammer(), paid = gold - Player().Gold();
  for (int i = 0; i < 5 && !Dump()["popups"].empty(); ++i) Back();
  ASSERT_TRUE(Dump()["popups"].empty()) << Dump()["popups"].dump();
  // Owned now: the button takes the booster in hand and a tap on a piece uses it.
  Tap("BoosterHammer", 1);
  EXPECT_TRUE(Shows("Popup_ItemUse")) << Dump()["popups"].dump();
  const Json used = Do({{"do", "tapcell"}, {"x", 4}, {"y", 4}});
  Seconds(3);
  EXPECT_EQ(Player().ItemHammer(), bought - 1) << used.dump();
  EXPECT_EQ(Player().Gold(), gold - paid) << "using costs nothing more";
  EXPECT_EQ(Scene(), "GameScene");
}

TEST_F(JourneyTest, PauseAndLeaveReturnToTheMapAndTheBackKeyPausesToo) {
  StartAt(1);
  const int gold = Player().Gold();
  EnterFromMap(2);
  Tap("PauseButton", 1);
  ASSERT_TRUE(WaitFor("Popup_GamePause", 2));
  EXPECT_FALSE(CanTap("PauseButton")) << "under the pause, the board's buttons are out of reach";
  Back();
  EXPECT_FALSE(Shows("Popup_GamePause")) << "the back key closes the pause";
  Back();
  ASSERT_TRUE(WaitFor("Popup_GamePause", 2)) << "the back key pauses";
  Tap("Popup_GamePause/PauseGoMainButton", 0);
  Until("MainScene");
  ExpectOnTheMap(2);
  EXPECT_EQ(Player().Gold(), gold);
}

TEST_F(JourneyTest, TheShopSellsACoinPackAndClosesBackToTheMap) {
  StartAt(1);
  const int gold = Player().Gold();
  Tap("ShopButton", 1.5);
  // The shop's offer of the day comes on top first.
  if (Shows("Popup_LimitedShop")) Tap("Popup_LimitedShop/CloseButton", 1);
  ASSERT_TRUE(Shows("Popup_Shop_Package")) << Dump()["popups"].dump();
  Tap("Popup_Shop_Package/CoinTab");
  Store("granted");
  Tap("Popup_Shop_Package/CoinPack5Button", 3);
  EXPECT_EQ(Player().Gold(), gold + 2000) << "the smallest pack, once";
  for (int i = 0; i < 5 && (Shows("GetCoin") || Shows("Popup_TextLog")); ++i) Seconds(1);
  Back(1.5);
  ExpectOnTheMap(2);
  EXPECT_EQ(Player().Gold(), gold + 2000);
}

TEST_F(JourneyTest, TheSettingsOpenSwitchAndCloseBackToTheMap) {
  StartAt(1);
  Tap("SetupButton", 1.5);
  ASSERT_TRUE(Shows("Popup_Setup_AOS")) << Dump()["popups"].dump();
  const Json settings = Dump()["settings"];
  Tap("Popup_Setup_AOS/VibrationButton", 1);
  EXPECT_NE(Dump()["settings"].dump(), settings.dump()) << "the switch changes a setting";
  Tap("Popup_Setup_AOS/LanguageButton", 1.5);
  ASSERT_TRUE(Shows("Popup_Language"));
  Back(1.5);
  EXPECT_FALSE(Shows("Popup_Language"));
  ASSERT_TRUE(Shows("Popup_Setup_AOS")) << "back to the settings";
  Tap("Popup_Setup_AOS/CloseButton", 1.5);
  ExpectOnTheMap(2);
}

TEST_F(JourneyTest, EveryWorldMapWidgetOpensAndClosesBackToTheMap) {
  StartAt(1);
  struct Widget {
    const char* button;
    const char* opens;   // a popup, or a control that only the opened panel shows
    const char* covers;  // a map control out of reach while it is open ("" for a side panel)
    const char* close;   // a control to tap, or "back"
    int pays;            // coins the widget grants on the way
  };
  const Widget widgets[] = {
      {"NavigatorButton", "WorldMapTheme_0", "", "NavigatorButton", 0},
      {"GridListButton", "CloseGridList", "ShopButton", "CloseGridList", 0},
      {"RowListButton", "CloseRowList", "ShopButton", "CloseRowList", 0},
      {"CoinShopButton", "Popup_Shop_Coin", "Stage_2", "back", 0},
      {"SetupButton", "Popup_Setup_AOS", "Stage_2", "back", 0},
      {"PrimiumTicketButton", "Pop_PrimiumTicket", "Stage_2", "back", 0},
      {"SavingBoxButton", "Popup_SavingBox", "Stage_2", "back", 0},
      {"RouletteButton", "Popup_Roulette", "Stage_2", "back", 0},
      {"ParentsAd", "Pop_CoinAd", "Stage_2", "back", 0},
      {"ShopButton", "Popup_Shop_Package", "Stage_2", "back", 0},
  };
  for (const Widget& w : widgets) {
    SCOPED_TRACE(w.button);
    const int gold = Player().Gold();
    Tap(w.button, 1.5);
    // The shop brings its offer of the day once; it closes first.
    if (Shows("Popup_LimitedShop")) Tap("Popup_LimitedShop/CloseButton", 1);
    const std::string opens = w.opens;
    if (opens.rfind("Pop", 0) == 0) EXPECT_TRUE(Shows(opens)) << Dump()["popups"].dump();
    else EXPECT_TRUE(CanTap(opens)) << Tappable().dump();
    if (*w.covers) EXPECT_FALSE(CanTap(w.covers)) << "the map under it is out of reach";
    if (std::string(w.close) == "back") Back(1.5);
    else Tap(w.close, 1.5);
    ExpectOnTheMap(2);
    EXPECT_EQ(Player().Gold(), gold + w.pays);
  }
  // The channel and more-games coins pay once each and leave the map as it was.
  for (const char* coin : {"FaceBookCoin", "MoreGameCoin"}) {
    SCOPED_TRACE(coin);
    const int gold = Player().Gold();
    Tap(coin, 3);
    EXPECT_EQ(Player().Gold(), gold + 200);
    ExpectOnTheMap(2);
  }
}

TEST_F(JourneyTest, TheStarChestOpensOnceTwentyStarsPayForItAndClosesBackToTheMap) {
  Json stars = {{"PresentLevel", 7}};
  for (int stage = 1; stage <= 7; ++stage) stars["Star_Level" + std::to_string(stage)] = 3;
  Do({{"do", "player_set"}, {"player", stars}});
  Boot();
  CloseOffer();
  ExpectOnTheMap(8);
  const int gold = Player().Gold();
  Tap("StarChestButton", 1);
  ASSERT_TRUE(Shows("Popup_StarChestOpen")) << Dump()["popups"].dump();
  Tap("Popup_StarChestOpen/ChestButton", 6);
  EXPECT_GT(Player().Gold(), gold) << "the chest pays coins";
  const int paid = Player().Gold() - gold;
  Tap("Popup_StarChestOpen/CloseButton", 2);
  ExpectOnTheMap(8);
  EXPECT_EQ(Player().Gold(), gold + paid);
}

TEST_F(JourneyTest, AStageListEntersAStageAndTheMapComesBack) {
  StartAt(1);
  for (const char* list : {"GridListButton", "RowListButton"}) {
    SCOPED_TRACE(list);
    Tap(list, 1.5);
    EXPECT_TRUE(CanTap("Stage_2")) << Tappable().dump();
    EXPECT_FALSE(CanTap("ShopButton")) << "the list covers the map";
    Tap("Stage_2", 0);
    Until("GameScene");
    ASSERT_TRUE(WaitFor("Popup_MissionGuid", 10));
    EXPECT_EQ(board::StageManager::StageNumber, 2);
    Seconds(1);
    Tap("Popup_MissionGuid/GuideTapArea", 1);
    Tap("PauseButton", 1);
    Tap("Popup_GamePause/PauseGoMainButton", 0);
    Until("MainScene");
    ExpectOnTheMap(2);
  }
}

TEST_F(JourneyTest, TheBackKeyClosesAStageListOrTheNavigatorBeforeItAsksToLeave) {
  StartAt(1);
  struct Panel {
    const char* button;
    const char* shows;  // a control only the open panel shows
  };
  const Panel panels[] = {{"NavigatorButton", "WorldMapTheme_0"}, {"GridListButton", "CloseGridList"}, {"RowListButton", "CloseRowList"}};
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.button);
    Tap(p.button, 1.5);
    ASSERT_TRUE(CanTap(p.shows)) << Tappable().dump();
    Back(1.5);
    EXPECT_FALSE(Shows("Pop_GameExit")) << "the panel closes first";
    EXPECT_FALSE(CanTap(p.shows)) << Tappable().dump();
    ExpectOnTheMap(2);
  }
  // A list opened over the open navigator closes first, then the navigator, then the key asks.
  Tap("NavigatorButton", 1.5);
  Tap("RowListButton", 1.5);
  ASSERT_TRUE(CanTap("CloseRowList")) << Tappable().dump();
  Back(1.5);
  EXPECT_FALSE(CanTap("CloseRowList"));
  EXPECT_TRUE(CanTap("WorldMapTheme_0")) << Tappable().dump();
  Back(1.5);
  EXPECT_FALSE(CanTap("WorldMapTheme_0"));
  EXPECT_FALSE(Shows("Pop_GameExit"));
  Back(1.5);
  EXPECT_TRUE(Shows("Pop_GameExit")) << "then the back key asks";
}

TEST_F(JourneyTest, TheExitQuestionStaysOrQuits) {
  StartAt(1);
  Back(1.5);
  ASSERT_TRUE(Shows("Pop_GameExit")) << "the back key on the bare map asks";
  Tap("Pop_GameExit/StayButton", 1.5);
  ExpectOnTheMap(2);
  EXPECT_FALSE(engine::Device::QuitRequested());
  Back(1.5);
  Back(1.5);
  EXPECT_FALSE(Shows("Pop_GameExit")) << "the back key closes the question";
  ExpectOnTheMap(2);
  Back(1.5);
  Tap("Pop_GameExit/ExitButton", 1.5);
  EXPECT_TRUE(engine::Device::QuitRequested());
  engine::Device::ClearQuit();
}
