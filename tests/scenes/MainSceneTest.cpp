// The main scene's start: the intro with its first-run language choice and its Play button, and
// the opening popup chain with its three slots, their date rules and the back key over them.
#include "ScenesFixture.h"

#include "engine/core/DateTime.h"
#include "foundation/PlayerData.h"
#include "foundation/TimeChecker.h"
#include "scenes/IntroController.h"
#include "scenes/OpeningPopupManager.h"

namespace {

using scenes::OpeningPopupManager;

TEST(IntroLanguage, TheDeviceLanguageChoosesOnlyTheLanguagesTheIntroOffers) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"English", 1}, {"German", 3},  {"Korean", 9},  {"Japanese", 10}, {"ChineseTraditional", 12},
      {"Thai", 15},   {"Swedish", 0}, {"Malay", 0},   {"Arabic", 0},    {"", 0}};
  for (auto [device, number] : cases) EXPECT_EQ(scenes::IntroController::LanguageForDevice(device), number) << device;
}

class MainSceneTest : public ScenesTest {
 protected:
  foundation::PlayerData& Player() { return *foundation::PlayerData::GetInstance(); }
  void Clock(const char* iso) { Do({{"do", "clock"}, {"iso", iso}}); }
  void EnterMain(bool gameStart) {
    scenes::LoadingImageManager::_isGameStart = gameStart;
    engine::SceneManager::LoadScene("MainScene");
    Frames(2);
  }
  engine::GameObject* Shown() { return OpeningPopupManager::instance()->Popup(); }
  // The weekly bonus was already shown today, so that the chain runs through.
  void WeeklyShownToday() {
    const engine::DateTime now = engine::Clock::Now();
    Player().SetDailyYear(now.year);
    Player().SetDailyMonth(now.month);
    Player().SetDailyDay(now.day);
  }
  // The limited offer was shown today, so the chain passes it.
  void ShownToday() { Player().SetLimited_Shown_Date_MainScene(foundation::TimeChecker::DateText(engine::Clock::Now())); }
  void CloseShown() {
    Shown()->GetComponent<scenes::PopupSetting>()->OffPopupSetting();
    OpeningPopupManager::isReadyForNextPopup = true;
    Frames(20);
  }
};

TEST_F(MainSceneTest, OnTheFirstRunTheIntroStoresTheDeviceLanguageItOffers) {
  for (auto [device, stored] : std::vector<std::pair<const char*, int>>{{"German", 3}, {"Swedish", 0}}) {
    Player().SetNumLanguage(0);
    engine::Device::SetLanguage(device);
    EnterMain(true);
    EXPECT_EQ(Player().NumLanguage(), stored) << device;
  }
}

TEST_F(MainSceneTest, TheIntroClosesByItselfAndStartsTheChainWhilePlayWasNeverTapped) {
  WeeklyShownToday();
  ShownToday();
  EnterMain(true);
  engine::GameObject* intro = engine::GameObject::Find("Intro");
  ASSERT_NE(intro, nullptr);
  Frames(200);
  EXPECT_TRUE(intro->activeSelf()) << "the intro shows for a while";
  Frames(60);
  EXPECT_FALSE(intro->activeSelf());
  EXPECT_EQ(OpeningPopupManager::instance()->Step(), 4);
  EXPECT_TRUE(scenes::LoadingImageManager::_isGameStart);
}

TEST_F(MainSceneTest, PlayClosesTheIntroAtOnceAndLaterVisitsFindItHidden) {
  WeeklyShownToday();
  ShownToday();
  EnterMain(true);
  Frames(10);
  Do({{"do", "tap"}, {"name", "PlayButton"}});
  Frames(40);
  EXPECT_FALSE(scenes::LoadingImageManager::_isGameStart);
  EXPECT_EQ(engine::GameObject::Find("Intro"), nullptr);
  EXPECT_EQ(OpeningPopupManager::instance()->Step(), 4);
  EnterMain(false);
  EXPECT_EQ(engine::GameObject::Find("Intro"), nullptr);
  Frames(300);
  EXPECT_EQ(OpeningPopupManager::instance()->Step(), 0) << "the chain runs no more once Play was tapped";
}

TEST_F(MainSceneTest, TheWeeklyBonusFollowsTheCalendarDay) {
  Probe("Popup_WeeklyBonus");
  struct Case {
    const char* now;
    bool shown;
    int streakAfter;
  };
  // The last daily check was on 10 March, with a streak of 4.
  for (const Case& c : {Case{"2026-03-10T23:00:00", false, 4}, Case{"2026-03-11T00:05:00", true, 4},
                        Case{"2026-03-12T09:00:00", true, 0}}) {
    Player().SetDailyYear(2026);
    Player().SetDailyMonth(3);
    Player().SetDailyDay(10);
    Player().SetWeeklyXDay(4);
    Clock(c.now);
    engine::Device::SetNetworkReachable(false);
    EnterMain(false);
    OpeningPopupManager::instance()->Init();
    Frames(2);
    engine::GameObject* shown = Shown();
    EXPECT_EQ(shown != nullptr && shown->name() == "Popup_WeeklyBonus", c.shown) << c.now;
    EXPECT_EQ(Player().WeeklyXDay(), c.streakAfter) << c.now;
    if (c.shown) EXPECT_EQ(Player().DailyDay(), engine::Clock::Now().day) << c.now;
  }
}

TEST_F(MainSceneTest, TheLimitedOfferWaitsMoreThanThreeWholeDaysAndIsSkippedOffline) {
  Probe("Popup_LimitedShop");
  Player().SetLimited_Shown_Date_MainScene("2026_5_1");
  struct Case {
    const char* now;
    bool online;
    bool shown;
  };
  for (const Case& c : {Case{"2026-05-02T12:00:00", true, false}, Case{"2026-05-04T23:00:00", true, false},
                        Case{"2026-05-05T08:00:00", false, false}, Case{"2026-05-05T08:00:00", true, true}}) {
    Clock(c.now);
    engine::Device::SetNetworkReachable(c.online);
    Player().SetDailyDay(engine::Clock::Now().day);  // no weekly bonus today
    Player().SetDailyMonth(engine::Clock::Now().month);
    Player().SetDailyYear(engine::Clock::Now().year);
    EnterMain(false);
    OpeningPopupManager::instance()->Init();
    Frames(2);
    EXPECT_EQ(Shown() != nullptr, c.shown) << c.now << (c.online ? " online" : " offline");
    EXPECT_EQ(Player().Limited_Shown_Date_MainScene(), c.shown ? "2026_5_5" : "2026_5_1") << c.now;
  }
}

TEST_F(MainSceneTest, TheChainShowsEachPopupOnlyAfterThePreviousClosedAndSkipsAnAbsentSlot) {
  Probe("Popup_WeeklyBonus");
  Probe("Popup_LimitedShop");
  Clock("2026-06-20T10:00:00");
  engine::Device::SetNetworkReachable(true);
  EnterMain(false);
  engine::Log::TakeRecent();
  OpeningPopupManager::instance()->Init();
  Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->name(), "Popup_WeeklyBonus");
  Frames(30);
  EXPECT_EQ(Shown()->name(), "Popup_WeeklyBonus") << "the next waits for the first to close";
  CloseShown();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->name(), "Popup_LimitedShop");
  CloseShown();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(OpeningPopupManager::instance()->Step(), 4);
  engine::Json popups = Do({{"do", "dump"}})["popups"];
  EXPECT_TRUE(popups.empty());
}

TEST_F(MainSceneTest, AnAbsentSlotIsSkippedWithOneLogLine) {
  scenes::PopupList::UnregisterTemplate("Popup_WeeklyBonus");
  Clock("2026-06-20T10:00:00");
  engine::Device::SetNetworkReachable(false);
  EnterMain(false);
  engine::Log::TakeRecent();
  OpeningPopupManager::instance()->Init();
  Frames(2);
  int lines = 0;
  for (const auto& l : engine::Log::TakeRecent())
    if (l.find("Popup_WeeklyBonus") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(OpeningPopupManager::instance()->Step(), 4);
}

TEST_F(MainSceneTest, TheBackKeyOverAnOpeningPopupClosesItWithTheRepeatDelayAndOpensNoExitQuestion) {
  Probe("Popup_WeeklyBonus");
  Probe("Pop_GameExit");
  Clock("2026-06-20T10:00:00");
  engine::Device::SetNetworkReachable(false);
  EnterMain(false);
  Frames(40);
  OpeningPopupManager::instance()->Init();
  Frames(2);
  engine::GameObject* weekly = Shown();
  ASSERT_NE(weekly, nullptr);
  engine::Input::KeyDown(engine::Key::Escape);
  Frames(2);
  EXPECT_TRUE(weekly->GetComponent<scenes::PopupSetting>()->IsClosing());
  EXPECT_TRUE(Host().Stack().empty()) << "no exit question while an opening popup is shown";
  engine::Input::KeyUp(engine::Key::Escape);
  Frames(30);
  engine::Input::TapKey(engine::Key::Escape);
  Frames(2);
  ASSERT_NE(Host().Top(), nullptr);
  EXPECT_EQ(Host().Top()->name(), "Pop_GameExit");
}

}  // namespace
