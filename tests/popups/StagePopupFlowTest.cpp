// A stage from start to end as a player meets it, through the driver: the mission guide, the
// play, the ceremony with its bonus, the clear result and its rewards; the continue offer and the
// fail result; pause; the combo notices.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "blocks/BlockManager.h"
#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "board/WaitUserInputLogic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIGraphic.h"
#include "foundation/PlayerData.h"
#include "presentation/GameUI.h"
#include "scenes/LayoutDump.h"
#include "scenes/PopupManager.h"
#include "tests/popups/StageFlowFixture.h"

namespace {

// The names of the alive popups, bottom first.
std::vector<std::string> PopupNames(const engine::Json& dump) {
  // Stays empty when the dump has no popup list, so a scene without popups reads as nothing open.
  std::vector<std::string> out;
  if (dump.contains("popups") && dump["popups"].is_array())
    for (const auto& p : dump["popups"]) out.push_back(p.value("name", std::string()));
  return out;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Only what hangs under a canvas is drawn.
bool UnderACanvas(const engine::GameObject* g) {
  // Starts at the object itself and climbs to the root, so an object carrying a canvas counts too.
  // Null gives false.
  for (; g; g = g->parent())
    if (g->GetComponent<engine::ui::Canvas>()) return true;
  return false;
}

}  // namespace

// Reads popups in two ways: by name from the driver's dump for single checks, and straight from
// the popup host while waiting, where a dump at every step isn't needed.
class StagePopupFlowTest : public StageFlowTest {
 protected:
  std::vector<std::string> Popups() { return PopupNames(Dump()); }
  bool Open(const std::string& name) { return Has(Popups(), name); }
  // Runs until the popup is open (or gone, with open false); false on timeout.
  bool WaitFor(const std::string& name, float seconds, bool open = true) {
    // Runs the game until the condition holds or the time is up, and tells which of the two
    // happened.
    return engine::Driver::RunUntil(
        [&] {
          // Asked for again at every check, because a change of scene replaces the host and a kept
          // pointer would go stale.
          scenes::PopupManager* host = scenes::PopupManager::instance();
          // Without a host no popup is open, so waiting for one to go succeeds and waiting for one
          // to open goes on.
          if (!host) return !open;
          bool found = false;
          for (engine::GameObject* g : host->Stack()) found = found || g->name() == name;
          for (engine::GameObject* g : host->Notices()) found = found || g->name() == name;
          return found == open;
        },
        seconds);
  }
};

TEST_F(StagePopupFlowTest, StageTwoPlayedToAWinShowsGuideCeremonyBonusAndResultThenNextReachesStageThree) {
  EnterStage(2);
  CloseGuide();
  // 200 is only the upper limit of moves; the answer tells whether the stage was won.
  engine::Json played = Do({{"do", "play_hints"}, {"moves", 200}});
  ASSERT_TRUE(played.value("won", false)) << played.dump();
  ASSERT_TRUE(WaitFor("Popup_CongratulationClear", 5)) << Dump()["popups"].dump();
  auto* stage = board::StageManager::GetInstance();
  ASSERT_NE(stage, nullptr);
  // Taken while the ceremony is up, because the bonus then uses up the moves and the number can't
  // be read afterwards.
  const int movesAtWin = stage->PreMoveCount;
  // A long limit, since the bonus first has to spend the moves left before the result comes.
  ASSERT_TRUE(WaitFor("Popup_MissionClear", 60)) << Dump()["popups"].dump();
  // The bonus turned every move left into a missile before the result.
  EXPECT_EQ(board::StageManager::GetInstance()->PreMoveCount, 0);
  // A win on the very last move has no bonus to check.
  if (movesAtWin > 0) EXPECT_GT(board::StageManager::GetInstance()->PreScore, 0);
  // Gives the result time to settle before its stars, coins and texts are read.
  Seconds(3);
  auto* player = foundation::PlayerData::GetInstance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->PresentLevel(), 2);
  const int stars = player->GetLevelStartCount(2);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_EQ(player->Gold(), 20);
  EXPECT_FALSE(Open("Popup_CongratulationClear"));
  // The title reads as one line with one blank, the stage's number after the translated word.
  bool titled = false;
  // Kept in a variable because the loop runs over a part of it. Looping over Dump()["popups"]
  // directly would leave the loop with a reference into a temporary already destroyed.
  const engine::Json shown = Dump();
  for (const auto& p : shown["popups"])
    if (p.value("name", "") == "Popup_MissionClear")
      for (const auto& t : p["texts"]) titled = titled || t == "Stage 2";
  EXPECT_TRUE(titled) << shown["popups"].dump();
  // Kept only to be compared. The next stage is a GameScene as well, so the scene's name can't
  // tell when the change is done; a different host can.
  scenes::PopupManager* before = scenes::PopupManager::instance();
  Do({{"do", "tap"}, {"name", "Popup_MissionClear/NextButton"}});
  // Between the scenes there may be no host for a moment, so the new one has to exist as well as
  // differ.
  ASSERT_TRUE(engine::Driver::RunUntil(
      [before] { return scenes::PopupManager::instance() && scenes::PopupManager::instance() != before; }, 20));
  ASSERT_TRUE(WaitFor("Popup_MissionGuid", 15));
  EXPECT_EQ(board::StageManager::StageNumber, 3);
  EXPECT_EQ(Dump()["scene"], "GameScene");
}

// Adds a quick way to the continue offer: the moves are cut down to the last one, and that one is
// played.
class ContinueOfferFlowTest : public StagePopupFlowTest {
 protected:
  // Plays the stage's last move, so that its moves run out with the missions open.
  void RunOutOfMoves() {
    // A failed ASSERT here leaves only this helper, not the test that called it, so the test's own
    // wait for the popup is still needed.
    auto* stage = board::StageManager::GetInstance();
    ASSERT_NE(stage, nullptr);
    stage->PreMoveCount = 1;
    // Exactly one hinted move, which uses the one move left. The answer must report the failure,
    // which also rules out a move that happened to win the stage.
    engine::Json played = Do({{"do", "play_hints"}, {"moves", 1}});
    ASSERT_TRUE(played.value("failed", false)) << played.dump();
  }
};

TEST_F(ContinueOfferFlowTest, TheCoinContinueTakesThePriceOnceAndAddsTheMovesEvenWhenTappedTwice) {
  EnterStage(3);
  CloseGuide();
  // Enough for two continues, so a double charge would leave 500 instead of 1500.
  foundation::PlayerData::GetInstance()->SetGold(2500);
  RunOutOfMoves();
  ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5)) << Dump()["popups"].dump();
  Do({{"do", "tap"}, {"name", "Popup_BuyToRemainMove/ContinueCoinButton"}});
  // The second press goes past Do because the driver may refuse it, and either way no more coins
  // may go.
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_BuyToRemainMove/ContinueCoinButton"}});
  EXPECT_EQ(foundation::PlayerData::GetInstance()->Gold(), 1500);
  ASSERT_TRUE(WaitFor("Popup_RemainMovePlus", 5)) << Dump()["popups"].dump();
  // The notice of the added moves has to leave before the board takes swaps again.
  ASSERT_TRUE(WaitFor("Popup_RemainMovePlus", 10, false));
  auto* stage = board::StageManager::GetInstance();
  // The stage had run out at 0 moves, so 5 is the whole grant; a double one would give 10.
  EXPECT_EQ(stage->PreMoveCount, 5);
  // One continue is now counted, which brings the play one step nearer to the limit of three.
  EXPECT_EQ(stage->stageFailNumber, 1);
  EXPECT_TRUE(blocks::BlockManager::GetInstance()->IsSwapAble);
  EXPECT_FALSE(Open("Popup_MissionFail"));
  // Read once more at the end, so that a charge arriving late would show as well.
  EXPECT_EQ(foundation::PlayerData::GetInstance()->Gold(), 1500);
}

TEST_F(ContinueOfferFlowTest, TooFewCoinsKeepTheOfferAndRefusingItOpensTheFailResult) {
  EnterStage(3);
  CloseGuide();
  // One coin below the price.
  foundation::PlayerData::GetInstance()->SetGold(999);
  RunOutOfMoves();
  ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5));
  // Only the consequences of this press are checked, not the driver's answer to it.
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_BuyToRemainMove/ContinueCoinButton"}});
  EXPECT_EQ(foundation::PlayerData::GetInstance()->Gold(), 999);
  EXPECT_TRUE(Open("Popup_BuyToRemainMove"));
  // The shop of a stage may open over it; closing goes back to the offer.
  while (scenes::PopupManager::instance()->Top() &&
         scenes::PopupManager::instance()->Top()->name() != "Popup_BuyToRemainMove") {
    // The back key takes off one popup at a time, and the pause lets it finish closing before the
    // top is looked at again. The loop also ends on an empty stack.
    Do({{"do", "key"}, {"key", "back"}});
    Seconds(0.6);
  }
  Seconds(0.6);
  // On the offer itself the back key means refusing it.
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitFor("Popup_MissionFail", 5)) << Dump()["popups"].dump();
  EXPECT_EQ(foundation::PlayerData::GetInstance()->Gold(), 999);
  // A refused offer isn't counted as a continue.
  EXPECT_EQ(board::StageManager::GetInstance()->stageFailNumber, 0);
}

TEST_F(ContinueOfferFlowTest, AfterThreeContinuesTheMovesRunningOutLoseTheStageAtOnce) {
  EnterStage(3);
  CloseGuide();
  // The counter is set directly, standing for three continues already taken.
  board::StageManager::GetInstance()->stageFailNumber = 3;
  RunOutOfMoves();
  ASSERT_TRUE(WaitFor("Popup_MissionFail", 5)) << Dump()["popups"].dump();
  // With the limit reached the fail result comes without the offer before it.
  EXPECT_FALSE(Open("Popup_BuyToRemainMove"));
}

// The continue offer with the ad network started (its key in the environment, as a player's
// machine would have it through the services file).
class ContinueByAdFlowTest : public ContinueOfferFlowTest {
 protected:
  // The variable has to be set before the base class starts the game, because the ad network is
  // started along with it.
  void SetUp() override {
    ::setenv("GQ_AD_SDK_KEY", (std::string(80, 'k') + "_Z9x7Q").c_str(), 1);
    ContinueOfferFlowTest::SetUp();
  }
  // Taken down in reverse: first the game, then the variable, so that later tests in this process
  // start without the ad network.
  void TearDown() override {
    ContinueOfferFlowTest::TearDown();
    ::unsetenv("GQ_AD_SDK_KEY");
  }
  // Hides the fixture's method of the same name and looks only at the continue offer's texts.
  // Entries that aren't strings are passed over, as get would throw on them.
  bool Shows(const std::string& text) {
    const engine::Json dump = Dump();
    for (const auto& p : dump["popups"])
      if (p.value("name", "") == "Popup_BuyToRemainMove")
        for (const auto& t : p["texts"])
          if (t.is_string() && t.get<std::string>() == text) return true;
    return false;
  }
};

TEST_F(ContinueByAdFlowTest, AReadyInterstitialIsOfferedAndContinuesOnceWithTheNativeAdBelow) {
  EnterStage(3);
  CloseGuide();
  RunOutOfMoves();
  ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5)) << Dump()["popups"].dump();
  Seconds(1);
  EXPECT_TRUE(Shows("Star Harbour")) << "the loaded native ad fills the offer's panel";
  // The button may exist in the popup and still be switched off, so being active in the hierarchy
  // is checked as well as being found.
  engine::GameObject* button = engine::GameObject::Find("ContinueISButton");
  ASSERT_TRUE(button && button->activeInHierarchy()) << "a ready interstitial is offered";
  // Watching an ad is the payment here, so this balance must be the same at the end.
  const int gold = foundation::PlayerData::GetInstance()->Gold();
  Do({{"do", "tap"}, {"name", "Popup_BuyToRemainMove/ContinueISButton"}});
  // A second press while the first is being handled must neither show a second ad nor add moves
  // again.
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_BuyToRemainMove/ContinueISButton"}});
  ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 10, false));
  ASSERT_TRUE(WaitFor("Popup_RemainMovePlus", 10, false));
  Seconds(2);
  auto* stage = board::StageManager::GetInstance();
  EXPECT_EQ(stage->PreMoveCount, 5);
  EXPECT_EQ(stage->stageFailNumber, 1);
  EXPECT_EQ(foundation::PlayerData::GetInstance()->Gold(), gold);
  int interstitials = 0;
  const engine::Json dump = Dump();
  // The journal holds other calls and formats too. Both comparisons must hold for an entry to add
  // 1.
  for (const auto& e : dump["services"]["ads"]["journal"])
    interstitials += e["call"] == "Show" && e["args"]["format"] == "interstitial";
  EXPECT_EQ(interstitials, 1);
}

// Runs on the fixture without the ad network, so no interstitial is ready. The offer then leaves
// out that button alone and keeps its other ways on.
TEST_F(ContinueOfferFlowTest, WithoutAReadyInterstitialTheOfferDoesNotShowItsButton) {
  EnterStage(3);
  CloseGuide();
  RunOutOfMoves();
  ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5)) << Dump()["popups"].dump();
  Seconds(1);
  std::vector<std::string> buttons;
  const engine::Json dump = Dump();
  // If the offer weren't listed, buttons would stay empty and the first check below would pass for
  // nothing; the two checks for present buttons rule that out.
  for (const auto& p : dump["popups"])
    if (p.value("name", "") == "Popup_BuyToRemainMove") buttons = p["buttons"].get<std::vector<std::string>>();
  EXPECT_FALSE(Has(buttons, "ContinueISButton"));
  EXPECT_TRUE(Has(buttons, "ContinueAdButton"));
  EXPECT_TRUE(Has(buttons, "AdButton")) << "the native panel promotes our other title without an ad";
}

TEST_F(StagePopupFlowTest, TheBackKeyPausesTheStageAndLeavingReturnsToTheWorldMapBehindTheBlackCurtain) {
  EnterStage(4);
  CloseGuide();
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitFor("Popup_GamePause", 2)) << Dump()["popups"].dump();
  // A short moment for the pause to take hold before the board is asked whether it accepts swaps.
  Seconds(0.1);
  EXPECT_FALSE(blocks::BlockManager::GetInstance()->IsSwapAble);
  Do({{"do", "tap"}, {"name", "Popup_GamePause/PauseGoMainButton"}});
  Seconds(0.1);
  // Read soon after the tap, while the curtain is in use and the world map isn't awaited yet.
  EXPECT_EQ(Dump()["curtain"].value("kind", std::string()), "black");
  Do({{"do", "until"}, {"scene", "MainScene"}, {"timeout", 20}});
}

TEST_F(StagePopupFlowTest, TheBackKeyClosesThePauseAndTheBoardTakesSwapsAgain) {
  EnterStage(4);
  CloseGuide();
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitFor("Popup_GamePause", 2));
  // The popup gets time to finish opening, so that the second key press is taken as closing it.
  Seconds(0.6);
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitFor("Popup_GamePause", 2, false));
  EXPECT_TRUE(blocks::BlockManager::GetInstance()->IsSwapAble);
}

TEST_F(StagePopupFlowTest, LongCombosArePraisedFromSixOn) {
  EnterStage(4);
  CloseGuide();
  presentation::GameUI* ui = board::StageManager::GetInstance()->GetUI();
  ASSERT_NE(ui, nullptr);
  // Covers both sides of the first step, where 5 has no notice and 6 has one, then the next notice
  // at 7, and a long combo of 12.
  const struct {
    int combo;
    const char* notice;  // null: none
  } cases[] = {{5, nullptr}, {6, "Popup_Combo_Nice"}, {7, "Popup_Combo_Perfect"}, {12, "Popup_Combo_Fantastic"}};
  for (const auto& c : cases) {
    // The UI is called directly, so no board has to be arranged to produce a combo of that length.
    ui->ShowComboPopup(c.combo);
    Seconds(0.1);
    auto names = Popups();
    // Goes through the three names so that the expected notice is up and the other two aren't. For
    // the null case the && stops before a string is built from a null pointer.
    for (const char* n : {"Popup_Combo_Nice", "Popup_Combo_Perfect", "Popup_Combo_Fantastic"})
      EXPECT_EQ(Has(names, n), c.notice && std::string(n) == c.notice) << c.combo << " " << n;
    // Being listed by the host doesn't mean being visible, so each notice is also followed up to
    // its canvas.
    for (engine::GameObject* g : scenes::PopupManager::instance()->Notices())
      EXPECT_TRUE(UnderACanvas(g)) << g->name() << " is never drawn";
    // The notice leaves by itself and never holds the board.
    ASSERT_TRUE(engine::Driver::RunUntil(
        [&] {
          // One dump serves the three checks, so they describe the same moment. With a combo of 5
          // the condition holds at once.
          auto now = Popups();
          return !Has(now, "Popup_Combo_Nice") && !Has(now, "Popup_Combo_Perfect") && !Has(now, "Popup_Combo_Fantastic");
        },
        4));
    EXPECT_TRUE(blocks::BlockManager::GetInstance()->IsSwapAble) << c.combo;
  }
}

TEST_F(StagePopupFlowTest, OneTapAfterTheCeremonyStartsSkipsTheBonusOnceAndTapsBeforeItDoNothing) {
  EnterStage(2);
  CloseGuide();
  auto* stage = board::StageManager::GetInstance();
  // Plenty of moves left, so that the skip has a bonus to cut short.
  stage->PreMoveCount = 30;
  // Whatever the win leaves of the 30 moves is the bonus that the skip cuts short.
  engine::Json played = Do({{"do", "play_hints"}, {"moves", 200}});
  ASSERT_TRUE(played.value("won", false)) << played.dump();
  ASSERT_TRUE(WaitFor("Popup_CongratulationClear", 5));
  Do({{"do", "tap"}, {"name", "Popup_CongratulationClear/SkipArea"}});
  // The ceremony is open but its skip isn't enabled yet, so this tap must leave the flag alone and
  // not be remembered for later.
  EXPECT_FALSE(stage->IsSkipOn);
  // Both flags are needed: the skip must be allowed and the victory sequence must be running. The
  // text telling the player about it is awaited after that.
  ASSERT_TRUE(engine::Driver::RunUntil([stage] { return stage->IsSkipAble && stage->VictoryLogicShow; }, 5));
  ASSERT_TRUE(engine::Driver::RunUntil(
      [stage] {
        presentation::GameUI* ui = stage->GetUI();
        return ui && ui->skipTextShown();
      },
      5));
  // Both are read right before the tap, with no game time in between, so the gain checked below
  // comes from the skip.
  const int moves = stage->PreMoveCount;
  const int score = stage->PreScore;
  ASSERT_GT(moves, 0);
  Do({{"do", "tap"}, {"name", "Popup_CongratulationClear/SkipArea"}});
  EXPECT_TRUE(stage->IsSkipOn);
  // Checked without waiting: the skip pays out at once, at least 2000 for each move left. With 10
  // moves left the score has to rise by 20000 or more.
  EXPECT_GE(stage->PreScore, score + 2000 * moves);
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_CongratulationClear/SkipArea"}});
  ASSERT_TRUE(WaitFor("Popup_MissionClear", 30));
  // A second tap that started the ending again would ask for the result twice, which a look at the
  // open popups alone might not show.
  EXPECT_EQ(stage->GetUI()->CountRequests("ShowClearPopup"), 1);
}

TEST_F(ContinueOfferFlowTest, AContinueOnATutorialStageNeverStartsItsTutorialAgain) {
  EnterStage(6);
  CloseGuide();
  auto* stage = board::StageManager::GetInstance();
  // The test means something only if this stage has a tutorial, so changed stage data stops it
  // here.
  ASSERT_TRUE(stage->TutorialCheck()) << "stage 6 is expected to open with a tutorial";
  ASSERT_TRUE(engine::Driver::RunUntil([stage] { return stage->IsTutorialActive(); }, 5));
  // The back key ends a running tutorial.
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(engine::Driver::RunUntil([stage] { return !stage->IsTutorialActive(); }, 5));
  Seconds(1);
  // Just enough for one continue at the price of 1000.
  foundation::PlayerData::GetInstance()->SetGold(1000);
  RunOutOfMoves();
  ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5));
  Seconds(0.2);
  Do({{"do", "tap"}, {"name", "Popup_BuyToRemainMove/ContinueCoinButton"}});
  ASSERT_TRUE(WaitFor("Popup_RemainMovePlus", 5));
  ASSERT_TRUE(WaitFor("Popup_RemainMovePlus", 10, false));
  Seconds(0.5);
  // Half a second after the notice has left, a tutorial started anew by the continue would be
  // active.
  EXPECT_FALSE(stage->IsTutorialActive());
  EXPECT_EQ(stage->PreMoveCount, 5);
  EXPECT_TRUE(blocks::BlockManager::GetInstance()->IsSwapAble);
}

// The idle hint pulses every 3 s for a player looking at the board; under a popup that covers
// the board it rests, and once the board is uncovered the 3 s count from the start again.
TEST_F(ContinueOfferFlowTest, TheHintRestsUnderAPopupThatCoversTheBoard) {
  // Reads the pulse count from the state that waits for the player. -1 means the board is in
  // another state, which keeps a busy board apart from one that has shown no hint yet.
  auto hintsShown = [] {
    auto* logic = board::LogicManager::GetInstance();
    auto* idle = logic ? dynamic_cast<board::LogicStates::WaitUserInputLogic*>(logic->GetCurrentState()) : nullptr;
    return idle ? idle->hintShown : -1;
  };
  struct Case {
    const char* popup;
    std::function<void()> open;
    std::function<void()> close;  // empty: the popup stays till the end of the case
  };
  // Opening differs for each popup: a key, a booster with none in stock, and the moves running
  // out. The continue offer has no closing here because refusing it would end the stage.
  const Case cases[] = {
      {"Popup_GamePause", [&] { Do({{"do", "key"}, {"key", "back"}}); },
       [&] { Seconds(0.6), Do({{"do", "key"}, {"key", "back"}}); }},
      {"Popup_ItemBuy",
       [&] {
         foundation::PlayerData::GetInstance()->SetItemHammer(0);
         Do({{"do", "tap"}, {"name", "BoosterHammer"}});
       },
       [&] { Seconds(0.6), Do({{"do", "key"}, {"key", "back"}}); }},
      {"Popup_BuyToRemainMove", [&] { RunOutOfMoves(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    // Entering again through the world map gives each case a new stage, free of what the case
    // before changed.
    EnterStage(4);
    CloseGuide();
    // Just over one period of 3 s, so at least one hint must have come.
    Seconds(3.5);
    ASSERT_GE(hintsShown(), 1) << "the uncovered board shows its hint";
    c.open();
    ASSERT_TRUE(WaitFor(c.popup, 5)) << Dump()["popups"].dump();
    // Taken once the popup is up, so a pulse shown while it was opening doesn't count against it.
    const int before = hintsShown();
    ASSERT_GE(before, 0) << "the board is idle under the popup";
    // Long enough for three pulses if the hint went on under the popup.
    Seconds(10);
    EXPECT_EQ(hintsShown(), before) << "no pulse under the popup";
    if (!c.close) continue;
    c.close();
    ASSERT_TRUE(WaitFor(c.popup, 5, false));
    // Two seconds are short of the period. A count that had merely been paused could already pulse
    // here, while one that starts again can't.
    Seconds(2);
    EXPECT_EQ(hintsShown(), before) << "the count starts again when the board is uncovered";
    // Now four seconds since the board was uncovered, past the 3 s period, so the hint must be
    // back.
    Seconds(2);
    EXPECT_GT(hintsShown(), before) << "and the hint comes back";
  }
}

// On a phone the ad network's banner holds the screen's bottom strip and takes the presses that
// land there: every control and every text of the stage and of its popups stays above it.
TEST_F(ContinueByAdFlowTest, NothingOfTheStageOrItsPopupsLiesUnderTheAdBanner) {
  EnterStage(4);
  CloseGuide();
  // Filled in by the wait below and used to the end of the test.
  engine::GameObject* banner = nullptr;
  ASSERT_TRUE(engine::Driver::RunUntil(
      [&] {
        banner = engine::GameObject::Find("AdBanner");
        return banner && banner->activeInHierarchy();
      },
      5))
      << "the banner shows in a stage";
  // Measured once while the banner is up. The continue offer hides the banner, but the strip it
  // takes is still checked there.
  const engine::Rect strip = engine::ui::EnsureRect(*banner).ScreenRect();
  const engine::Rect screen{0, 0, 720, 1280};
  // Checks one screen; the name only labels failures. It looks at the layout as it stands, so the
  // caller first waits until the popup has settled.
  auto expectClear = [&](const std::string& screenName) {
    SCOPED_TRACE(screenName);
    const engine::Json layout = Do({{"do", "dump"}, {"what", "layout"}})["layout"];
    int looked = 0;
    for (const char* kind : {"tappables", "texts"})
      for (const engine::Json& e : layout[kind]) {
        const std::string path = e.value("path", std::string());
        // The banner's own contents lie in the strip by nature.
        if (path.find("AdBanner") != std::string::npos) continue;
        const engine::Json& r = e["rect"];
        const engine::Rect rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        // A tap-anywhere area over the whole screen reaches under the banner by design.
        if (rect.width * rect.height >= 0.6f * screen.width * screen.height) continue;
        // Counted so that an empty or nearly empty layout fails below instead of passing without a
        // comparison.
        ++looked;
        // The overlap along one axis is the nearer of the two ends minus the farther of the two
        // starts. A control from 90 to 140 and a strip from 0 to 100 give 100 - 90 = 10; a
        // negative result means they are apart.
        const float under = std::min(rect.y + rect.height, strip.y + strip.height) - std::max(rect.y, strip.y);
        const float across = std::min(rect.x + rect.width, strip.x + strip.width) - std::max(rect.x, strip.x);
        // Two rectangles cover each other only if they overlap on both axes. Up to 1.5 px is let
        // through, so that edges that merely touch don't count.
        EXPECT_FALSE(under > 1.5f && across > 1.5f) << path << " " << e.dump() << " lies " << under << " px under the banner";
      }
    EXPECT_GT(looked, 3);
    // The layout check sees the banner's strip too, and the pictures in it (a native ad in the
    // continue offer hides the banner while it is up).
    if (banner->activeInHierarchy()) EXPECT_TRUE(layout.contains("banner"));
    // Other faults of the layout are no concern of this test, so only those with this part in
    // their name fail it.
    for (const engine::Json& f : scenes::LayoutDump::Faults(layout))
      EXPECT_EQ(f["fault"].get<std::string>().find("_under_banner"), std::string::npos) << f.dump();
  };
  expectClear("the stage");
  // A booster in stock opens the low strip to choose where it strikes, with its ad button.
  foundation::PlayerData::GetInstance()->SetItemHammer(2);
  Do({{"do", "tap"}, {"name", "BoosterHammer"}});
  ASSERT_TRUE(WaitFor("Popup_ItemUse", 5));
  Seconds(1);
  expectClear("the chosen booster");
  Do({{"do", "tap"}, {"name", "Popup_ItemUse/CloseButton"}});
  ASSERT_TRUE(WaitFor("Popup_ItemUse", 5, false));
  // With none in stock the same button opens the purchase instead of the choice of a cell.
  foundation::PlayerData::GetInstance()->SetItemHammer(0);
  Do({{"do", "tap"}, {"name", "BoosterHammer"}});
  ASSERT_TRUE(WaitFor("Popup_ItemBuy", 5));
  Seconds(1);
  expectClear("the booster offer");
  Seconds(0.6);
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitFor("Popup_ItemBuy", 5, false));
  // Left for last, because the fail result that follows ends the stage.
  RunOutOfMoves();
  ASSERT_TRUE(WaitFor("Popup_BuyToRemainMove", 5));
  Seconds(1);
  expectClear("the continue offer");
  // Refusing the offer by its own button leads on to the fail result, the last screen to check.
  Do({{"do", "tap"}, {"name", "Popup_BuyToRemainMove/CloseButton"}});
  ASSERT_TRUE(WaitFor("Popup_MissionFail", 5));
  Seconds(1.5);
  expectClear("the fail result");
}

// Under a notch the stage's popups come down into the safe area; the coin counter standing below
// them keeps its place above the ad banner's strip and the frame (with the saving box hanging off
// the clear result) keeps clear of it.
class NotchedStagePopupTest : public ContinueOfferFlowTest, public ::testing::WithParamInterface<int> {
 protected:
  // The safe area is set after the base class has set up the screen and the game. It starts at y 0
  // and loses height only at the top: a notch of 200 leaves 0 to 1080.
  void SetUp() override {
    ContinueOfferFlowTest::SetUp();
    engine::Device::SetSafeArea({0, 0, 720, 1280.f - static_cast<float>(GetParam())});
  }
  // The device's safe area outlives the test, so the full screen is put back for the tests that
  // follow.
  void TearDown() override {
    engine::Device::SetSafeArea({0, 0, 720, 1280});
    ContinueOfferFlowTest::TearDown();
  }
  // Everything drawn of the popup's frame and what hangs off it, against its coin counter.
  void ExpectTheCoinsClear(const std::string& popup) {
    // Must be called with the popup open and settled. It compares only what hangs under the frame,
    // so the coin counter isn't measured against itself.
    SCOPED_TRACE(popup);
    engine::GameObject* host = engine::GameObject::Find("PopupManager");
    // Each lookup gives null if the one before found nothing, so the single check below covers a
    // missing host, popup or part.
    engine::GameObject* open = host ? host->FindChild(popup, false) : nullptr;
    engine::GameObject* gold = open ? open->FindChild("Gold", false) : nullptr;
    engine::GameObject* panel = open ? open->FindChild("Panel", false) : nullptr;
    ASSERT_TRUE(gold && panel) << "the popup shows its frame and the player's coins";
    const engine::Rect coins = engine::ui::EnsureRect(*gold).ScreenRect();
    // The banner's height is given for a layout 1920 high and is scaled to this screen of 1280: a
    // height of 150 would come to 100 px. The 1.5 px allow for rounding.
    EXPECT_GE(coins.y, 1280.f * engine::ui::SafeArea::kBannerHeight / 1920 - 1.5f) << "above the banner";
    int looked = 0;
    // A std::function rather than a plain lambda, so that it can call itself for the children. An
    // inactive object ends its branch, as nothing below it is drawn.
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& g) {
      if (!g.activeInHierarchy()) return;
      // Objects without a graphic only group others: they aren't measured, but their children
      // still are.
      if (g.GetComponent<engine::ui::UIGraphic>()) {
        ++looked;
        const engine::Rect r = engine::ui::EnsureRect(g).ScreenRect();
        const float up = std::min(r.y + r.height, coins.y + coins.height) - std::max(r.y, coins.y);
        const float across = std::min(r.x + r.width, coins.x + coins.width) - std::max(r.x, coins.x);
        EXPECT_FALSE(up > 1.5f && across > 1.5f) << g.Path() << " lies " << up << " px under the coins";
      }
      for (const auto& child : g.children()) walk(*child);
    };
    walk(*panel);
    // Guards against a frame with hardly anything drawn in it, for which the comparison would say
    // little.
    EXPECT_GT(looked, 3);
  }
};

// Measures both popups in one play: the booster offer first, then, with the stage played on to a
// win, the clear result.
TEST_P(NotchedStagePopupTest, TheCoinsBelowTheBoosterOfferAndTheClearResultCoverNothing) {
  EnterStage(4);
  CloseGuide();
  foundation::PlayerData::GetInstance()->SetItemHammer(0);
  Do({{"do", "tap"}, {"name", "BoosterHammer"}});
  ASSERT_TRUE(WaitFor("Popup_ItemBuy", 5));
  Seconds(1);
  ExpectTheCoinsClear("Popup_ItemBuy");
  Seconds(0.6);
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitFor("Popup_ItemBuy", 5, false));
  const engine::Json played = Do({{"do", "play_hints"}, {"moves", 200}});
  ASSERT_TRUE(played.value("won", false)) << played.dump();
  ASSERT_TRUE(WaitFor("Popup_MissionClear", 30));
  // Waits until the result has brought out its parts, so that they are measured where they come to
  // rest.
  Seconds(4);
  ExpectTheCoinsClear("Popup_MissionClear");
}

// 0 is the screen without a notch, the others are notch heights in pixels. The tests are named
// after them: Top0, Top200 and Top280.
INSTANTIATE_TEST_SUITE_P(Notches, NotchedStagePopupTest, ::testing::Values(0, 200, 280),
                         [](const auto& info) { return "Top" + std::to_string(info.param); });
