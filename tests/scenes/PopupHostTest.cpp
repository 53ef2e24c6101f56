// The popup host: its stack, the crash-log lines of a popup's life, the notch shade, the back key
// with its repeat delay, the openers' routing and the template table.
#include "ScenesFixture.h"

#include <cmath>

#include "presentation/GameUI.h"
#include "services/PopupHost.h"
#include "engine/ui/RectTransform.h"
#include "scenes/NotchHighlight.h"
#include "scenes/ScenesDriver.h"
#include "scenes/TextLogPopup.h"

namespace {

// Tests here run on a live GameScene at stage 1, not on a mocked host. They call an opener, press
// a key or send a driver verb, step frames, then compare the stack's names. Four probe templates
// stand in for the popups, so what is under test is the host's handling and not the content of a
// popup.
class PopupHostTest : public ScenesTest {
 protected:
  // The base set-up goes first because it resets the runtime and the device. The probes are
  // registered before the scene loads, and Probe notes each field so that TearDown can unregister
  // it. The crash log is cleared last, so a test that compares all its lines sees none from the
  // load.
  void SetUp() override {
    ScenesTest::SetUp();
    Probe("Popup_Shuffle");
    Probe("Popup_ItemBuy");
    Probe("Popup_ItemUse");
    Probe("Popup_GamePause");
    Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", 1}});
    Frames(40);  // past the host's first half second, when the back key starts to act
    engine::CrashLog::Clear();
  }
  // Names come in opening order, the top popup last. A popup that is playing its closing clip is
  // still on the stack, so tests step about 30 frames after a close before they expect its name to
  // be gone.
  std::vector<std::string> StackNames() {
    std::vector<std::string> out;
    for (auto* g : Host().Stack()) out.push_back(g->name());
    return out;
  }
  // Reads the first strip in the host's list, which is the top one. A strip that no longer exists
  // gives -1, which no expected alpha equals, so the test fails instead of crashing.
  float NotchAlpha() {
    auto* notch = Host().notchHighlights.front().Get();
    return notch ? notch->image.Get()->color.a : -1.f;
  }
};

TEST_F(PopupHostTest, APopupWritesExactlyItsOpenAndCloseLinesAndDarkensTheNotchWhileOpen) {
  EXPECT_EQ(NotchAlpha(), 0.f);
  Host().OnShufflePop();
  Frames(2);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Popup_Shuffle"});
  // The shade is held in whole 255ths: 191/255 is about 0.749, while an exact 0.75 would be
  // 191.25/255.
  EXPECT_FLOAT_EQ(NotchAlpha(), 191.f / 255.f);
  EXPECT_EQ(Host().notchCount, 1);
  Host().Top()->GetComponent<scenes::PopupSetting>()->OffPopupSetting();
  Frames(30);  // the closing clip ends with its removal
  EXPECT_TRUE(Host().Stack().empty());
  EXPECT_EQ(Host().notchCount, 0);
  EXPECT_EQ(NotchAlpha(), 0.f);
  // The whole list is compared, so an extra or repeated line fails too. Each line is the popup's
  // name run straight into "Popup Open" or "Popup Close", hence the doubled word.
  EXPECT_EQ(engine::CrashLog::Lines(), (std::vector<std::string>{": Popup_ShufflePopup Open", ": Popup_ShufflePopup Close"}));
}

TEST_F(PopupHostTest, ClosingTwiceLowersTheNotchCountOnceAndItNeverFallsBelowZero) {
  Host().OnShufflePop();
  Frames(2);
  auto* popup = Host().Top()->GetComponent<scenes::PopupSetting>();
  popup->OffPopupSetting();
  // No frame passes between the two calls, so the second one reaches a popup that is already
  // closing but still exists. If it lowered the count again, the 1 from opening would end at -1.
  popup->OffPopupSetting();
  // Read before any frame is stepped: the count falls when the close is asked for, not when the
  // clip ends.
  EXPECT_EQ(Host().notchCount, 0);
  // A release with nothing held, the other way the count could go negative. A count of -1 would
  // make the next popup bring it only to 0, as if none were open.
  Host().SetNotchHighlight(false);
  EXPECT_EQ(Host().notchCount, 0);
  Frames(2);
  EXPECT_EQ(NotchAlpha(), 0.f);
}

TEST_F(PopupHostTest, TheNotchShadeKeepsAnyTintWrittenToItAsEightBitValuesFrameAfterFrame) {
  auto* notch = Host().notchHighlights.front().Get();
  ASSERT_NE(notch, nullptr);
  engine::ui::UIImage* overlay = notch->image.Get();
  // The nearest 255th. For 0.5001 the product is 127.53, which rounds to 128 and gives about
  // 0.502. The checks compare exactly, so this must use the same float arithmetic as the shade.
  auto byte = [](float v) { return std::round(v * 255.f) / 255.f; };
  // Each write lands between frames; the shade must round every one, not only its first.
  const std::vector<engine::Color> writes = {
      {0.5001f, 0.2f, 0.3f, 0.4f}, {0.5001f, 0.2f, 0.3f, 0.4f}, {0.1234f, 0.9876f, 0.5f, 1.f}, {1.f, 0.f, 0.f, 1.f}};
  // The second write repeats the first on purpose. By then the overlay holds the rounded tint, so
  // the same raw values are a change again and must be rounded again.
  for (size_t i = 0; i < writes.size(); ++i) {
    overlay->color = writes[i];
    Frames(1);
    EXPECT_EQ(overlay->color.r, byte(writes[i].r)) << i;
    EXPECT_EQ(overlay->color.g, byte(writes[i].g)) << i;
    EXPECT_EQ(overlay->color.b, byte(writes[i].b)) << i;
    // The alpha written does not survive: no popup is open, so the host's own value of 0 replaces
    // 0.4 and 1 alike.
    EXPECT_EQ(overlay->color.a, 0.f) << i;
    // A second frame without a write: rounding a value that is already rounded must not move it.
    Frames(1);
    EXPECT_EQ(overlay->color.r, byte(writes[i].r)) << i << ": a rounded tint stays";
  }
}

TEST_F(PopupHostTest, TheNotchStripsAndTheStagePanelFollowEverySafeAreaTheDeviceReports) {
  auto* top = Host().notchHighlights.front().Get();
  auto* bottom = Host().notchHighlights.back().Get();
  // The checks below depend on this order in the host's list: the top strip first, the bottom
  // strip last.
  ASSERT_TRUE(top && bottom && top->topStrip && !bottom->topStrip);
  engine::GameObject* panel = engine::GameObject::Find("SafeArea");
  ASSERT_NE(panel, nullptr);
  struct Case {
    engine::Rect safe;
    int width, height;  // the screen
  };
  // A notch, none, the notch again, a taller screen with the same safe area, and the same
  // values set again. Only what differs from the previous case is set, so that each setting
  // must be seen on its own.
  const Case cases[] = {{{0, 80, 720, 1120}, 720, 1280}, {{0, 0, 720, 1280}, 720, 1280},
                        {{0, 80, 720, 1120}, 720, 1280}, {{0, 80, 720, 1120}, 720, 1400},
                        {{0, 80, 720, 1120}, 720, 1400}, {{0, 120, 720, 1000}, 720, 1400}};
  // No case has a safe area of -1, so the first case always sets its own. The size equals the one
  // the fixture has already set, so the first case leaves the screen alone.
  Case last{{-1, -1, -1, -1}, 720, 1280};
  for (const Case& c : cases) {
    if (c.width != last.width || c.height != last.height) engine::Device::SetScreenSize(c.width, c.height);
    // The fifth case equals the fourth, so a comparison alone would skip it. The address check
    // forces the repeated set and is tied to index 4: a case inserted before it must move that
    // index.
    if (!(c.safe == last.safe) || &c == &cases[4])
      Do({{"do", "set"}, {"safe_area", {c.safe.x, c.safe.y, c.safe.width, c.safe.height}}});
    // Must follow both comparisons, which need the values of the case before.
    last = c;
    Frames(1);
    const float h = static_cast<float>(c.height);
    const auto& t = engine::ui::EnsureRect(top->image.Get()->gameObject());
    const auto& b = engine::ui::EnsureRect(bottom->image.Get()->gameObject());
    const std::string what = std::to_string(c.safe.y) + " " + std::to_string(c.height);
    // Safe areas count y from the bottom, so the top strip starts where the safe area ends. In the
    // first case that is (80 + 1120) / 1280 = 0.9375. In the fourth, the same area on a screen
    // 1400 high gives about 0.857.
    EXPECT_EQ(t.anchorMin.y, (c.safe.y + c.safe.height) / h) << what;
    // The bottom strip ends where the safe area begins: 80 / 1280 = 0.0625 in the first case, and
    // 0 when there is no notch.
    EXPECT_EQ(b.anchorMax.y, c.safe.y / h) << what;
    // The panel is fitted again when the safe area changes (a screen that changes alone keeps it).
    if (c.height != 1280) continue;
    // Reached only by the three cases with a screen 1280 high, where the safe area changes from
    // each case to the next.
    const auto& p = engine::ui::EnsureRect(*panel);
    EXPECT_EQ(p.anchorMin.y, c.safe.y / h) << what;
    EXPECT_EQ(p.anchorMax.y, (c.safe.y + c.safe.height) / h) << what;
  }
}

TEST_F(PopupHostTest, AHeldBackKeyClosesOnePopupWaitsTheRepeatDelayThenTheNext) {
  Host().OnShufflePop();
  Host().OnClickBuyItem(2);
  Frames(2);
  ASSERT_EQ(StackNames(), (std::vector<std::string>{"Popup_Shuffle", "Popup_ItemBuy"}));
  // KeyDown without a KeyUp keeps the key held through the whole loop, so the second close can
  // only come from the repeat.
  engine::Input::KeyDown(engine::Key::Escape);
  // Frames at which the count of popups still open (not closing) fell.
  std::vector<int> closedAt;
  size_t last = 2;
  // Stops at the second close. The limit of 120 frames, two seconds, turns a repeat that never
  // comes into a failed size check instead of an endless loop.
  for (int f = 0; f < 120 && closedAt.size() < 2; ++f) {
    Frames(1);
    size_t open = 0;
    // Popups that are closing are left out because they stay on the stack until their clip ends.
    // Counting the stack's size would time the clip and not the key.
    for (auto* g : Host().Stack())
      if (!g->GetComponent<scenes::PopupSetting>()->IsClosing()) ++open;
    if (open < last) {
      last = open;
      closedAt.push_back(f);
    }
  }
  engine::Input::KeyUp(engine::Key::Escape);
  ASSERT_EQ(closedAt.size(), 2u);
  // The first close comes without the repeat delay, within two frames of the press.
  EXPECT_LE(closedAt[0], 1);
  EXPECT_EQ(closedAt[1] - closedAt[0], 30);  // 0.5 s at 60 frames a second
}

TEST_F(PopupHostTest, TheBackKeyWithNoPopupOpensThePausePopupAndIsIgnoredDuringTheCeremony) {
  engine::Input::TapKey(engine::Key::Escape);
  Frames(2);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Popup_GamePause"});
  // The pause popup has to be gone before the second tap. Otherwise the back key would act on that
  // popup, and the test would say nothing about the ceremony flag.
  Host().CloseAll();
  Frames(30);
  Host().SetIsStageClear(true);
  engine::Input::TapKey(engine::Key::Escape);
  Frames(2);
  EXPECT_TRUE(Host().Stack().empty());
}

// Each row opens on an empty stack and gives the expected names and the value the probe was sent.
// The -1 in the rows that open nothing is only a filler, as the value is compared only when there
// is a top popup.
TEST_F(PopupHostTest, OpenersRouteByTemplateAndHandTheirValues) {
  struct Case {
    const char* what;
    std::function<void(scenes::PopupManager&)> open;
    std::vector<std::string> stack;
    int received;
  };
  const std::vector<Case> cases = {
      {"buy item 2", [](auto& h) { h.OnClickBuyItem(2); }, {"Popup_ItemBuy"}, 2},
      {"use owned booster 1", [](auto& h) { h.OnClickUseItem(1); }, {"Popup_ItemUse"}, 1},
      {"booster 4 does nothing", [](auto& h) { h.OnClickUseItem(4); }, {}, -1},
      {"combo 5 does nothing", [](auto& h) { h.OnComboPop(5); }, {}, -1},
      {"a template the scene lacks opens nothing", [](auto& h) { h.OnClickSetup(); }, {}, -1},
  };
  for (const Case& c : cases) {
    c.open(Host());
    Frames(1);
    EXPECT_EQ(StackNames(), c.stack) << c.what;
    if (engine::GameObject* top = Host().Top())
      EXPECT_EQ(top->GetComponent<ProbePopup>()->received, c.received) << c.what;
    // Destroying the popups skips their closing clips. The frame after it lets the stack empty
    // before the next row, whose names must match exactly.
    for (auto* g : Host().Stack()) engine::GameObject::Destroy(g);
    Frames(1);
  }
}

TEST_F(PopupHostTest, TheStageDisplaysRequestsAreAnsweredByTheHost) {
  presentation::GameUI* display = board::StageManager::GetInstance()->GetUI();
  ASSERT_NE(display, nullptr);
  // These requests go to the stage's display and not to the host, so the test covers the link
  // between the two, which must exist once the scene has loaded.
  display->ShowShufflePopup();
  display->ShowItemPopup(0);
  Frames(1);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Popup_Shuffle", "Popup_ItemUse"}));
  // Only the popup on top closes; the shuffle popup below it stays open.
  display->CancelItem();  // the back-key route closes the booster use popup
  Frames(30);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Popup_Shuffle"});
}

TEST_F(PopupHostTest, ABoosterThePlayerLacksOpensThePurchaseInstead) {
  // Sets the count of the booster that index 2 uses to zero. The same opener with a booster the
  // player owns leads to Popup_ItemUse, as the routing table above shows for index 1.
  Do({{"do", "player_set"}, {"player", {{"ItemBomb", 0}}}});
  Host().OnClickUseItem(2);
  Frames(1);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Popup_ItemBuy"});
}

TEST_F(PopupHostTest, TheOneLineMessageShowsItsTermAndClosesOnItsButtonThroughThePointer) {
  Host().CallTextLog(7);
  Frames(20);
  engine::Json popups = scenes::DumpPopups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]["name"], "Popup_TextLog");
  EXPECT_EQ(popups[0]["class"], "TextLogPopup");
  // The text is compared as shown, so this covers both the lookup of term 7 and its display.
  EXPECT_EQ(popups[0]["texts"][0], "Not enough coins.");
  engine::Json tap = Do({{"do", "tap"}, {"name", "Popup_TextLog/OkButton"}});
  // The tap goes through hit testing, and "hit" names the object that took it. Calling the
  // button's listener directly would miss a layer lying over the button.
  EXPECT_EQ(tap["hit"], "OkButton");
  Frames(30);
  EXPECT_TRUE(Host().Stack().empty());
}

TEST_F(PopupHostTest, TheServicesReachTheScenesHostAndCloseOnlyTheSpinner) {
  // The services see the host only through this interface. Find has to return the one that belongs
  // to the loaded scene, because the stack is then read through the scene's own manager.
  services::PopupHost* host = services::PopupHost::Find();
  ASSERT_NE(host, nullptr);
  Host().CallLoadingPop();
  Frames(2);
  host->CloseTopPopup();
  Frames(2);
  EXPECT_TRUE(Host().Stack().empty());
  // A late answer, after the spinner gave up, leaves what the player looks at now.
  host->CallTextLog(0);
  Frames(20);
  host->CloseTopPopup();
  // Long enough for a closing clip to finish, so a message that had wrongly begun to close would
  // be missing from the stack by now.
  Frames(30);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Popup_TextLog"});
}

TEST_F(PopupHostTest, APopupOnTopTakesThePressMeantForTheOneBelowAndHidesItFromTheTappableList) {
  Host().CallTextLog(0);
  Frames(20);
  Host().OnShufflePop();
  Frames(20);
  // No finger reaches the button under the top popup's dim layer: the tap is refused, saying what
  // covers it, and the press never happens.
  engine::Json tap = engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_TextLog/OkButton"}});
  // The command goes straight to the driver because the fixture's Do fails the test on a refused
  // one. The default of true makes an answer without "ok" fail here.
  EXPECT_FALSE(tap.value("ok", true));
  EXPECT_NE(tap.value("error", "").find("covered by 'Popup_Shuffle"), std::string::npos) << tap.dump();
  // Time for the lower popup to close if the press had reached its button after all.
  Frames(30);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Popup_TextLog", "Popup_Shuffle"}));
  // Asking for a name that does not exist is a way to read the list: the error names what can be
  // tapped now.
  engine::Json miss = engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_Nothing/OkButton"}});
  EXPECT_FALSE(miss.value("ok", true));
  const std::string listed = miss["error"].get<std::string>();
  EXPECT_NE(listed.find("Popup_Shuffle/CloseButton"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("Popup_TextLog/OkButton"), std::string::npos) << "nothing under the top popup is listed: " << listed;
  const engine::Json dumped = Do({{"do", "dump"}})["tappable"];
  // The dump has to agree with the error text: the covered button is absent, and the top popup's
  // button appears exactly once.
  EXPECT_EQ(std::count(dumped.begin(), dumped.end(), engine::Json("Popup_TextLog/OkButton")), 0) << dumped.dump();
  EXPECT_EQ(std::count(dumped.begin(), dumped.end(), engine::Json("Popup_Shuffle/CloseButton")), 1) << dumped.dump();
}

TEST_F(PopupHostTest, AReturnFromTheBackgroundOffersThePauseOnlyToAnIdleStage) {
  struct Case {
    const char* what;
    bool popupOpen;
    bool adsTakeIt;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"idle stage", false, false, {"Popup_GamePause"}},
      {"a popup is open", true, false, {"Popup_Shuffle"}},
      {"the ads layer took the return", false, true, {}},
  };
  for (const Case& c : cases) {
    // The hook stands in for the ads layer, and true means it has taken the return itself. It
    // holds a reference to the loop's case and is static, so it must be replaced for each row and
    // cleared after the loop.
    scenes::PopupManager::resumeAds = [&c](scenes::PopupManager::Scene) { return c.adsTakeIt; };
    if (c.popupOpen) Host().OnShufflePop();
    Do({{"do", "app"}, {"event", "pause"}});
    Do({{"do", "app"}, {"event", "resume"}});
    // The test steps no frame after the resume, so the pause popup must be on the stack by the
    // time the event has been handled.
    EXPECT_EQ(StackNames(), c.after) << c.what;
    for (auto* g : Host().Stack()) engine::GameObject::Destroy(g);
    Frames(1);
  }
  scenes::PopupManager::resumeAds = nullptr;
}

TEST(PopupTemplateTable, HoldsTheFortySevenFieldsInOrder) {
  const auto& names = scenes::PopupList::FieldNames();
  // Has to stop the test on failure, since the fixed indexes below would read past the end of a
  // shorter table.
  ASSERT_EQ(names.size(), 47u);
  EXPECT_EQ(names.front(), "Popup_BuyToRemainMove");
  EXPECT_EQ(names[32], "GetCoin");
  EXPECT_EQ(names[36], "Popup_LoadingTutorial");
  EXPECT_EQ(names[43], "TutorialsPopupList");
  EXPECT_EQ(names.back(), "Pop_CoinAd");
  EXPECT_FALSE(scenes::PopupList::RegisterTemplate("Popup_NoSuchField", ProbePopup::Template("x")));
  // This name is in the table, at index 43, and is refused all the same. Being listed is not
  // enough for a field to take a template.
  EXPECT_FALSE(scenes::PopupList::RegisterTemplate("TutorialsPopupList", ProbePopup::Template("x")));
}

TEST(PopupHostLinks, TheSupportMailEscapesSpacesAsPercentTwenty) {
  const std::string link = scenes::PopupManager::ServiceCenterLink("Pixel 8", "Android 15");
  // rfind with position 0 matches only at the very start, so this is a prefix test.
  EXPECT_EQ(link.rfind("mailto:", 0), 0u);
  EXPECT_NE(link.find("?subject=Gleams%20Quarry%20Cs%20Report&body="), std::string::npos);
  EXPECT_NE(link.find("Device%20Model%20%3A%20Pixel%208"), std::string::npos);
  // A plus sign stands for a space in web forms but not in a mailto link, where the mail program
  // would show it as a plus.
  EXPECT_EQ(link.find('+'), std::string::npos);
  EXPECT_EQ(link.find(' '), std::string::npos);
}

TEST(PopupHostLinks, StagesMapToTheirMiniTutorials) {
  // An index of -1 means the stage has no mini tutorial. Stage 7 maps to 6 and stage 11 to 7,
  // while stage 8 between them has none, so the index cannot be worked out from the stage number.
  const std::vector<std::pair<int, int>> cases = {{1, 0}, {7, 6}, {11, 7}, {51, 16}, {111, 20}, {641, 35}, {8, -1}, {0, -1}};
  for (auto [stage, index] : cases) EXPECT_EQ(scenes::PopupManager::MiniTutorialOfStage(stage), index) << stage;
}

}  // namespace
