// The stage popups' own buttons as a player presses them: boosters bought and picked from the
// stage's buttons, the pause's sound switches, the review request before leaving a result, the
// world map's exit question, and the guide's single tap.
#include "blocks/BlockManager.h"
#include "engine/ui/Toggle.h"
#include "board/StageManager.h"
#include "foundation/PlayerData.h"
#include "popups/BoosterPurchase.h"
#include "scenes/PopupManager.h"
#include "tests/popups/StageFlowFixture.h"

// Moves the one-second wait for the guide from closing it to entering the stage, so that a test
// can look at the guide or tap it itself as soon as EnterStage returns.
class StagePopupButtonsTest : public StageFlowTest {
 protected:
  // Hides the fixture's method of the same name, which isn't virtual. The qualified call below is
  // needed, since a plain one would call this method again without end.
  void EnterStage(int stage) {
    StageFlowTest::EnterStage(stage);
    Seconds(1);
  }
  // Taps without waiting first, because EnterStage has already given the guide its second. The
  // half second afterwards lets the board come into play.
  void StartPlaying() {
    Do({{"do", "tap"}, {"name", "Popup_MissionGuid/GuideTapArea"}});
    ASSERT_TRUE(WaitOpen("Popup_MissionGuid", false));
    Seconds(0.5);
  }
};

TEST_F(StagePopupButtonsTest, TheGuideShowsTheStagesMissionsAndClosesOnceForTwoTaps) {
  EnterStage(2);
  engine::Json popups = Dump()["popups"];
  ASSERT_FALSE(popups.empty());
  // The popups are listed bottom first, so the last one is on top. This is a reference into
  // popups, which has to outlive it.
  const engine::Json& guide = popups.back();
  EXPECT_EQ(guide["class"], "PopupMissionGuid");
  int shownCounts = 0;
  // rfind with position 0 matches only at the start of the text, so this counts the texts
  // beginning with "X ", one for each mission.
  for (const auto& t : guide["texts"]) shownCounts += t.get<std::string>().rfind("X ", 0) == 0;
  EXPECT_EQ(shownCounts, static_cast<int>(board::StageManager::GetInstance()->GetMissions().size()));
  // The turn waits while the guide shows.
  EXPECT_FALSE(blocks::BlockManager::GetInstance()->IsSwapAble);
  Do({{"do", "tap"}, {"name", "Popup_MissionGuid/GuideTapArea"}});
  // Sent past Do, which would fail the test if the driver refuses a tap on a guide that is already
  // closing.
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_MissionGuid/GuideTapArea"}});
  ASSERT_TRUE(WaitOpen("Popup_MissionGuid", false));
  Seconds(0.5);
  EXPECT_TRUE(blocks::BlockManager::GetInstance()->IsSwapAble);
  EXPECT_FALSE(IsOpen("Popup_RemainMovePlus"));
  EXPECT_EQ(Dump()["counters"]["AnimCount"], 0);
}

TEST_F(StagePopupButtonsTest, ABoosterWithNoneLeftIsOfferedAndBoughtFourForCoinsFromItsStageButton) {
  EnterStage(3);
  StartPlaying();
  auto* player = foundation::PlayerData::GetInstance();
  player->SetItemCross(0);
  // Seven coins above the price of the bundle, so the rest shows that the price was taken exactly
  // once. Index 1 is the cross booster.
  player->SetGold(popups::BoosterPurchase::kBundlePrices[1] + 7);
  // The stock was written straight into the player's data, so the stage's UI is brought up to date
  // before its button is pressed.
  board::StageManager::GetInstance()->SetUI();
  Seconds(0.1);
  Do({{"do", "tap"}, {"name", "BoosterCross"}});
  ASSERT_TRUE(WaitOpen("Popup_ItemBuy"));
  Seconds(0.1);
  Do({{"do", "tap"}, {"name", "Popup_ItemBuy/BuyItemButton"}});
  EXPECT_EQ(player->ItemCross(), 4);
  EXPECT_EQ(player->Gold(), 7);
  ASSERT_TRUE(WaitOpen("Popup_ItemBuy", false));
  Seconds(0.1);
  EXPECT_TRUE(blocks::BlockManager::GetInstance()->IsSwapAble);
}

// Picking a booster only selects it; the stock goes down when a cell is struck. The first half
// uses one of two hammers, the second half picks the other and puts it back.
TEST_F(StagePopupButtonsTest, APickedBoosterExplainsItselfLetsTheBoardBeTappedAndGoesWhenUsed) {
  EnterStage(3);
  StartPlaying();
  auto* player = foundation::PlayerData::GetInstance();
  player->SetItemHammer(2);
  Do({{"do", "tap"}, {"name", "BoosterHammer"}});
  ASSERT_TRUE(WaitOpen("Popup_ItemUse"));
  EXPECT_EQ(board::StageManager::GetInstance()->SelectItem, board::EUseItem::HAMMER);
  Seconds(0.2);
  // The tap has to reach the board through the open explanation, and it spends the hammer: 2
  // becomes 1.
  Do({{"do", "tapcell"}, {"x", 4}, {"y", 4}});
  EXPECT_EQ(player->ItemHammer(), 1);
  ASSERT_TRUE(WaitOpen("Popup_ItemUse", false));

  // Closing the explanation puts the booster back.
  Seconds(3);
  Do({{"do", "tap"}, {"name", "BoosterHammer"}});
  ASSERT_TRUE(WaitOpen("Popup_ItemUse"));
  Seconds(0.2);
  Do({{"do", "tap"}, {"name", "Popup_ItemUse/CloseButton"}});
  ASSERT_TRUE(WaitOpen("Popup_ItemUse", false));
  EXPECT_EQ(board::StageManager::GetInstance()->SelectItem, board::EUseItem::NONE);
  // Still the one left by the strike, so picking and putting back cost nothing.
  EXPECT_EQ(player->ItemHammer(), 1);
}

TEST_F(StagePopupButtonsTest, ThePausesSwitchesShowAndStoreTheSoundChoices) {
  auto* player = foundation::PlayerData::GetInstance();
  // Set before the stage is entered, so that the two switches start out different and a switch
  // that ignores the stored choice is noticed.
  player->SetIsPlayBGM(false);
  EnterStage(4);
  StartPlaying();
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitOpen("Popup_GamePause"));
  Seconds(0.3);
  // A missing switch is recorded as a failure of its own, since the false returned for it would
  // otherwise pass for a switch that is off.
  auto toggle = [&](const char* name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    auto* t = g ? g->GetComponent<engine::ui::Toggle>() : nullptr;
    if (!t) ADD_FAILURE() << "no toggle " << name;
    return t && t->isOn();
  };
  EXPECT_FALSE(toggle("MusicToggle"));
  EXPECT_TRUE(toggle("SoundToggle"));
  // Each tap flips its own choice: sound from on to off, music from off to on.
  Do({{"do", "tap"}, {"name", "Popup_GamePause/SoundToggle"}});
  EXPECT_FALSE(player->IsPlaySFX());
  Do({{"do", "tap"}, {"name", "Popup_GamePause/MusicToggle"}});
  EXPECT_TRUE(player->IsPlayBGM());
}

TEST_F(StagePopupButtonsTest, FromLevelFifteenTheResultAsksForAReviewOnceADayBeforeLeaving) {
  auto* player = foundation::PlayerData::GetInstance();
  // The level reached is what counts for the request: the stage played below is only number 5.
  player->SetPresentLevel(20);
  EnterStage(5);
  StartPlaying();
  ASSERT_TRUE(Do({{"do", "play_hints"}, {"moves", 200}}).value("won", false));
  ASSERT_TRUE(WaitOpen("Popup_CongratulationClear"));
  // The ceremony ignores taps until its skip is enabled, so the tap waits a little.
  Seconds(1.5);
  Do({{"do", "tap"}, {"name", "Popup_CongratulationClear/SkipArea"}});
  ASSERT_TRUE(WaitOpen("Popup_MissionClear", true, 20));
  Seconds(2);
  Do({{"do", "tap"}, {"name", "Popup_MissionClear/RePlayButton"}});
  ASSERT_TRUE(WaitOpen("Popup_Rate_Us"));
  // The day is stored when the request opens, not when it is answered.
  EXPECT_EQ(player->RateUsDay(), engine::Clock::Now().day);
  // The scene waits for the review request to close.
  Seconds(2);
  // The default is the opposite of the expected value, here and in the check after the closing, so
  // a dump without the field fails instead of passing.
  EXPECT_EQ(Dump()["curtain"].value("open", true), false);
  Do({{"do", "tap"}, {"name", "Popup_Rate_Us/CloseButton"}});
  Seconds(0.1);
  EXPECT_EQ(Dump()["curtain"].value("open", false), true);
  // Closing the request without rating doesn't count as having rated.
  EXPECT_FALSE(player->IsRateUs());
}

TEST_F(StagePopupButtonsTest, TheBackKeyOnTheWorldMapAsksBeforeQuittingAndAgainCloses) {
  Do({{"do", "load"}, {"scene", "MainScene"}});
  Seconds(1);
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitOpen("Pop_GameExit")) << Dump()["popups"].dump();
  // Lets the question finish opening before the key is pressed again.
  Seconds(0.6);
  Do({{"do", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitOpen("Pop_GameExit", false));
  // The second press answers the question with no: it closes the popup and asks for no quit.
  EXPECT_FALSE(engine::Device::QuitRequested());
}

TEST_F(StagePopupButtonsTest, ThePauseButtonBesideTheBoostersPausesAsTheBackKeyDoes) {
  EnterStage(4);
  StartPlaying();
  Do({{"do", "tap"}, {"name", "PauseButton"}});
  ASSERT_TRUE(WaitOpen("Popup_GamePause"));
  // Pressed again under the open pause, it opens no second one.
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "PauseButton"}});
  int pauses = 0;
  // Counts by name over the whole stack, as a second pause could lie at another place than the
  // top.
  for (engine::GameObject* g : scenes::PopupManager::instance()->Stack()) pauses += g->name() == "Popup_GamePause";
  EXPECT_EQ(pauses, 1);
}
