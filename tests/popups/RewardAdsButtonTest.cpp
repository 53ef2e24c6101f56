// A rewarded-ad button always answers its press: with an ad ready it plays it; without one the
// wait popup shows that an ad is loading, plays it once it has loaded, and says that none can be
// had (with its close button) when the network brings none, also without an ad key at all.
#include <cstdlib>
#include <string>

#include "board/StageManager.h"
#include "foundation/PlayerData.h"
#include "popups/NotRewardedAdsPopup.h"
#include "popups/RewardAdsButton.h"
#include "scenes/PopupManager.h"
#include "tests/popups/StageFlowFixture.h"

namespace {

int Journaled(const engine::Json& service, const std::string& call, const std::string& format) {
  int n = 0;
  const engine::Json journal = service["journal"];
  for (const auto& e : journal) n += e["call"] == call && e["args"].value("format", "") == format;
  return n;
}

}  // namespace

class RewardAdsButtonTest : public StageFlowTest {
 protected:
  // Stage 3 entered from the world map, the guide closed and the hammer picked: its explanation
  // carries the rewarded-ad button of the play placement.
  void PickHammer() {
    EnterStage(3);
    CloseGuide();
    foundation::PlayerData::GetInstance()->SetItemHammer(2);
    Do({{"do", "tap"}, {"name", "BoosterHammer"}});
    ASSERT_TRUE(WaitOpen("Popup_ItemUse"));
    Seconds(0.5);
  }
  popups::RewardAdsButton* Button() {
    engine::GameObject* use = OpenPopup("Popup_ItemUse");
    return use ? use->GetComponentInChildren<popups::RewardAdsButton>(true) : nullptr;
  }
  void Ads(const engine::Json& set) { Do({{"do", "service"}, {"name", "ads"}, {"set", set}}); }
  // The wait popup's failure: its message and close button; closed by how.
  void ExpectNoRewardAndClose(const char* how) {
    ASSERT_TRUE(WaitOpen("Popup_NotRewardedAds"));
    Seconds(1);
    EXPECT_TRUE(Shows("Popup_NotRewardedAds", "No reward is available right now.")) << Dump()["popups"].dump();
    EXPECT_TRUE(Shows("Popup_NotRewardedAds", "Please try again in a little while."));
    if (std::string(how) == "back") Do({{"do", "key"}, {"key", "escape"}});
    else Do({{"do", "tap"}, {"name", "Popup_NotRewardedAds/CloseButton"}});
    ASSERT_TRUE(WaitOpen("Popup_NotRewardedAds", false));
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->IsLoading()) << "the button is back to its resting look";
    EXPECT_EQ(Button()->Granted(), 0);
  }
};

TEST_F(RewardAdsButtonTest, WithoutAnAdKeyThePressShowsTheWaitAndThenThatNoRewardCanBeHad) {
  PickHammer();
  Do({{"do", "tap"}, {"name", "Popup_ItemUse/UseItemAdButton"}});
  ASSERT_TRUE(WaitOpen("Popup_NotRewardedAds", true, 0.2f));
  EXPECT_TRUE(Shows("Popup_NotRewardedAds", "Loading...")) << "its loading state first";
  EXPECT_TRUE(Button()->IsLoading());
  ExpectNoRewardAndClose("button");
  // It answers every press, and the back key closes the message.
  Do({{"do", "tap"}, {"name", "Popup_ItemUse/UseItemAdButton"}});
  ExpectNoRewardAndClose("back");
  EXPECT_FALSE(OpenPopup("Popup_ItemUse") == nullptr) << "the explanation stays below";
}

class RewardAdsButtonWithKeyTest : public RewardAdsButtonTest {
 protected:
  void SetUp() override {
    ::setenv("GQ_AD_SDK_KEY", (std::string(80, 'k') + "_Z9x7Q").c_str(), 1);
    RewardAdsButtonTest::SetUp();
  }
  void TearDown() override {
    RewardAdsButtonTest::TearDown();
    ::unsetenv("GQ_AD_SDK_KEY");
  }
};

TEST_F(RewardAdsButtonWithKeyTest, AnAdThatCannotLoadIsSaidAndOneThatLoadsLaterIsPlayedAndPaysOnce) {
  Ads({{"fill", {{"rewarded", false}}}});
  PickHammer();
  Do({{"do", "tap"}, {"name", "Popup_ItemUse/UseItemAdButton"}});
  ExpectNoRewardAndClose("button");
  // The network fills again, slowly: the wait shows until the ad has loaded, then it plays.
  Ads({{"fill", {{"rewarded", true}}}, {"latency", 30}});
  const engine::Json before = Dump()["services"]["ads"];
  Do({{"do", "tap"}, {"name", "Popup_ItemUse/UseItemAdButton"}});
  ASSERT_TRUE(WaitOpen("Popup_NotRewardedAds", true, 0.2f));
  EXPECT_TRUE(Shows("Popup_NotRewardedAds", "Loading..."));
  EXPECT_FALSE(Shows("Popup_NotRewardedAds", "CloseButton", "buttons")) << "no close while it loads";
  ASSERT_TRUE(WaitOpen("Popup_NotRewardedAds", false, 3)) << "closed for the ad";
  Seconds(4);
  const engine::Json ads = Dump()["services"]["ads"];
  EXPECT_EQ(Journaled(ads, "Show", "rewarded") - Journaled(before, "Show", "rewarded"), 1);
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->Granted(), 1) << "paid once";
}

TEST_F(RewardAdsButtonWithKeyTest, AReadyAdPlaysAtOnceWithoutTheWait) {
  PickHammer();
  Seconds(1);  // the first ad has loaded by now
  Do({{"do", "tap"}, {"name", "Popup_ItemUse/UseItemAdButton"}});
  Seconds(0.1);
  EXPECT_EQ(OpenPopup("Popup_NotRewardedAds"), nullptr);
  Seconds(4);
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->Granted(), 1);
}

// Ads that take ten seconds to load: longer than the wait lasts.
class SlowAdsTest : public RewardAdsButtonWithKeyTest {
 protected:
  void SlowAds() {
    Ads({{"fill", {{"rewarded", false}}}});
    PickHammer();
    Ads({{"fill", {{"rewarded", true}}}, {"latency", 600}});
    Do({{"do", "tap"}, {"name", "Popup_ItemUse/UseItemAdButton"}});
    ASSERT_TRUE(WaitOpen("Popup_NotRewardedAds", true, 0.2f));
  }
};

TEST_F(SlowAdsTest, TheWaitCanBeCancelledAndTheAdLoadedLaterDoesNotPlayByItself) {
  SlowAds();
  Seconds(1);
  Do({{"do", "tap"}, {"name", "Popup_NotRewardedAds/CancelButton"}});
  ASSERT_TRUE(WaitOpen("Popup_NotRewardedAds", false));
  EXPECT_FALSE(Button()->IsLoading());
  Seconds(12);
  EXPECT_EQ(Journaled(Dump()["services"]["ads"], "Show", "rewarded"), 0);
  EXPECT_EQ(Button()->Granted(), 0);
}

TEST_F(SlowAdsTest, ANetworkThatDoesNotAnswerInTimeIsGivenUp) {
  SlowAds();
  Seconds(popups::NotRewardedAdsPopup::kWaitSeconds - 1);
  EXPECT_TRUE(Shows("Popup_NotRewardedAds", "Loading..."));
  ExpectNoRewardAndClose("button");
}
