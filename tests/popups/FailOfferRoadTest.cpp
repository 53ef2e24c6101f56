// The way out of a lost stage on the day's first failure, as a player walks it through the
// driver: the fail result puts the limited offer in front of leaving, and however the offer is
// closed (its close button, the back key, the close after a purchase) the player lands where the
// fail result's button or the back key was taking them, exactly once. A refused purchase keeps
// the offer open. The day's second failure leaves at once.
#include <algorithm>
#include <string>

#include "board/StageManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "scenes/PopupManager.h"
#include "tests/popups/SystemPopupsFixture.h"

namespace {

using engine::Json;

int SceneChanges() {
  const auto lines = engine::CrashLog::Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind(": Scene name is ", 0) == 0;
  }));
}

}  // namespace

class FailOfferRoadTest : public SystemPopupsTest {
 protected:
  void SetUp() override {
    SystemPopupsTest::SetUp();
    Do({{"do", "clock"}, {"iso", "2026-03-02T10:00:00"}});
    Do({{"do", "player_set"}, {"player", {{"PresentLevel", 1}}}});
    Boot();
    CloseOffer();
  }
  std::string Scene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  bool Shows(const std::string& popup) { return !Popup(popup).is_null(); }
  bool WaitFor(const std::string& popup, double seconds, bool open = true) {
    return engine::Driver::RunUntil([&] { return Shows(popup) == open; }, static_cast<float>(seconds));
  }
  bool Tappable(const std::string& name) {
    const Json list = Do({{"do", "dump"}, {"what", "tappable"}})["tappable"];
    return std::find(list.begin(), list.end(), Json(name)) != list.end();
  }
  void Back() {
    Seconds(0.6);  // the host's repeat delay
    Do({{"do", "key"}, {"key", "escape"}});
    Seconds(0.6);
  }
  // Into a stage from the world map through its button, past the mission guide.
  void EnterFromMap(int stage) {
    Tap("Stage_" + std::to_string(stage), 0);
    Do({{"do", "until"}, {"scene", "GameScene"}, {"timeout", 20}});
    GuideToBoard();
  }
  void GuideToBoard() {
    ASSERT_TRUE(WaitFor("Popup_MissionGuid", 10)) << Dump()["popups"].dump();
    Seconds(1);
    Tap("Popup_MissionGuid/GuideTapArea", 0);
    ASSERT_TRUE(WaitFor("Popup_MissionGuid", 5, false));
    Seconds(0.5);
  }
  // The last move played, the continue declined: the fail result is up.
  void Lose() {
    auto* stage = board::StageManager::GetInstance();
    ASSERT_NE(stage, nullptr);
    stage->PreMoveCount = 1;
    const Json played = Do({{"do", "play_hints"}, {"moves", 1}});
    ASSERT_TRUE(played.value("failed", false)) << played.dump();
    ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5)) << Dump()["popups"].dump();
    Seconds(0.5);
    Tap("Popup_BuyToRemainMove/CloseButton", 0);
    ASSERT_TRUE(WaitFor("Popup_MissionFail", 5)) << Dump()["popups"].dump();
    Seconds(1);
  }
  void Leave(const std::string& how) {
    if (how == "back") Back();
    else Tap("Popup_MissionFail/" + how, 0.6);
  }
};

TEST_F(FailOfferRoadTest, TheOfferInFrontOfLeavingLeadsOnOnceHoweverItIsClosed) {
  struct Case {
    const char* leave;  // a fail result button, or "back"
    const char* close;  // "button", "back", "bought", "refused then button"
    const char* lands;
  };
  const Case cases[] = {
      {"FailGoMainButton", "button", "MainScene"},
      {"FailRePlayButton", "back", "GameScene"},
      {"back", "bought", "MainScene"},
      {"FailRePlayButton", "refused then button", "GameScene"},
      {"back", "back", "MainScene"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.leave) + ", closed by " + c.close);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    EnterFromMap(2);
    Lose();
    const int gold = Player().Gold(), hammers = Player().ItemHammer();
    const int changes = SceneChanges();
    Leave(c.leave);
    ASSERT_TRUE(WaitFor("Popup_LimitedShop", 3)) << "the day's first failure meets the offer";
    EXPECT_EQ(Scene(), "GameScene") << "the scene waits for the offer";
    EXPECT_EQ(SceneChanges(), changes);
    // The result's buttons lie under the offer's dim layer: no finger reaches them.
    EXPECT_FALSE(Tappable("Popup_MissionFail/FailGoMainButton"));
    EXPECT_FALSE(Tappable("Popup_MissionFail/FailRePlayButton"));
    EXPECT_TRUE(Tappable("Popup_LimitedShop/CloseButton"));
    EXPECT_TRUE(Tappable("Popup_LimitedShop/TickBoxButton")) << "the week's tick box is offered";
    const std::string close = c.close;
    if (close == "button") {
      Tap("Popup_LimitedShop/CloseButton", 0);
    } else if (close == "back") {
      Back();
    } else if (close == "bought") {
      Store("granted");
      Tap("Popup_LimitedShop/BuyButton", 0.5);
      EXPECT_EQ(Player().Gold(), gold + 12000);
      EXPECT_EQ(Player().ItemHammer(), hammers + 3);
    } else {
      Store("failed");
      Tap("Popup_LimitedShop/BuyButton", 3);
      EXPECT_TRUE(Shows("Popup_LimitedShop")) << "a refused purchase leaves the offer open";
      EXPECT_EQ(Scene(), "GameScene");
      EXPECT_EQ(Player().Gold(), gold);
      if (Shows("Popup_TextLog")) Tap("Popup_TextLog/OkButton", 0.6);
      Tap("Popup_LimitedShop/CloseButton", 0);
    }
    Do({{"do", "until"}, {"scene", c.lands}, {"timeout", 20}});
    if (std::string(c.lands) == "GameScene") {
      EXPECT_EQ(board::StageManager::StageNumber, 2);
      ASSERT_TRUE(WaitFor("Popup_MissionGuid", 10)) << "the stage begins again";
    }
    Seconds(3);
    EXPECT_EQ(Scene(), c.lands);
    EXPECT_EQ(SceneChanges(), changes + 1) << "the leaving ran once";
    if (close != "bought") {
      EXPECT_EQ(Player().Gold(), gold) << "nothing paid";
      EXPECT_EQ(Player().ItemHammer(), hammers);
    }
  }
}

TEST_F(FailOfferRoadTest, TheDaysSecondFailureLeavesAtOnceByEitherButton) {
  EnterFromMap(2);
  Lose();
  Leave("FailRePlayButton");
  ASSERT_TRUE(WaitFor("Popup_LimitedShop", 3));
  Tap("Popup_LimitedShop/CloseButton", 0);
  Do({{"do", "until"}, {"scene", "GameScene"}, {"timeout", 20}});
  GuideToBoard();
  Lose();
  const int changes = SceneChanges();
  Leave("FailGoMainButton");
  EXPECT_FALSE(Shows("Popup_LimitedShop")) << "the offer comes on the day's first failure only";
  Do({{"do", "until"}, {"scene", "MainScene"}, {"timeout", 20}});
  EXPECT_EQ(SceneChanges(), changes + 1);
}
