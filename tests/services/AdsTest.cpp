// Ads as the player meets them: rewarded ads that pay once or not at all, interstitials paced by
// the next-stage button and by unpaused play time, the banner, ad removal, and the app-open ad's
// cool-down on a return from the background.
#include "ServicesFixture.h"
#include "board/StageManager.h"
#include "services/ADManager.h"
#include "services/AppOpenManager.h"
#include "services/MaxContainer.h"

using engine::Json;
using services::ADManager;

namespace {

// Drives the ad services with driver commands and reads the outcome from the JSON snapshot that
// Services() returns. The two helpers below look into that snapshot: one reads how often a reward
// was paid, the other counts the ads that went up. Tests with a case table call Start again for
// each case, then run frames before asking for an ad, because an ad must load first. Frames also
// moves play time and the app-open cool-down, sixty frames to the second. StageNumber is static
// and steers the interstitial pacing, so the tests that depend on it set it by hand.
int Payouts(const Json& s, const char* type) {
  const Json& p = s["ads"]["facade"]["payouts"];
  // The check has to come first: a type without an entry counts as zero, and indexing a const Json
  // with a missing key is undefined.
  return p.contains(type) ? p[type].get<int>() : 0;
}
// Matches on the answer as well as the call, so a Show the network turned down is not counted. It
// goes over the whole journal, which is why some callers subtract an earlier count.
int Shown(const Json& s, const char* format) {
  int n = 0;
  for (const auto& e : s["ads"]["journal"])
    if (e["call"] == "Show" && e["args"]["format"] == format && e["answer"] == "shown") ++n;
  return n;
}

}  // namespace

// A network that reports the reward twice must still pay once, and one that never reports it, or
// has no ad to give, must pay nothing.
TEST_F(ServicesTest, ARewardedAdPaysItsActionOnceWhateverTheNetworkReports) {
  struct Case {
    Json settings;
    int payouts;
  } cases[] = {{{{"reward", "once"}}, 1}, {{{"reward", "twice"}}, 1}, {{{"reward", "never"}}, 0},
               {{{"fill", {{"rewarded", false}}}}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings.dump());
    Start("reward", {{"ads", c.settings}});
    Frames(20);
    // Takes the start-up lines out of the log, so the lines taken after the request belong to the
    // request.
    engine::Log::TakeRecent();
    // Start-up has already asked for ads, so only a rise above this number shows that the failed
    // request asked again.
    const int loadsBefore = Count(Services()["ads"], "Load");
    Do({{"do", "show_ad"}, {"kind", "REWARD"}, {"reward", "MAIN"}});
    Frames(60);
    const auto log = engine::Log::TakeRecent();
    const Json s = Services();
    EXPECT_EQ(Payouts(s, "MAIN"), c.payouts);
    if (c.settings.contains("fill")) {
      EXPECT_TRUE(LogHas(log, services::AdBase::kNotLoaded));
      EXPECT_GT(Count(s["ads"], "Load"), loadsBefore) << "a new ad is asked for";
    }
  }
}

// The first request uses up the one loaded ad, and no frames are run before the second, which
// therefore finds none. The sixty frames afterwards would bring out a payment that was only
// postponed.
TEST_F(ServicesTest, ASecondRewardRequestBeforeTheNextAdLoadsRunsOnlyTheFirstAction) {
  Frames(20);
  Do({{"do", "show_ad"}, {"kind", "REWARD"}, {"reward", "SHOP"}});
  Do({{"do", "show_ad"}, {"kind", "REWARD"}, {"reward", "PLAY"}});
  Frames(60);
  const Json s = Services();
  EXPECT_EQ(Payouts(s, "SHOP"), 1);
  EXPECT_EQ(Payouts(s, "PLAY"), 0) << "a request without a ready ad never pays, not even later";
  EXPECT_EQ(Shown(s, "rewarded"), 1);
}

// Up to stage 15 presses are not even counted. At 16 and at 50 every third press shows an ad and
// sets the count back to 0, so six presses give two shows. At 51 it takes five presses: three
// leave the count at 3. At 101 five presses are counted but show nothing.
TEST_F(ServicesTest, TheNextStageButtonAsksForAnInterstitialEveryThirdOrFifthPressAboveStageFifteen) {
  struct Case {
    int stage;
    int presses;
    int shows;
    int countAfter;  // Stage_Continue_Count after the presses
  } cases[] = {{15, 3, 0, 0}, {16, 2, 0, 2}, {16, 3, 1, 0}, {16, 6, 2, 0}, {50, 3, 1, 0},
               {51, 3, 0, 3}, {51, 5, 1, 0}, {101, 5, 0, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + ", " + std::to_string(c.presses) + " presses");
    Start("pacing");
    Frames(20);
    // Each case starts the same profile, so a count left by the case before must not carry over:
    // the 2 left by {16, 2} would make the next case show its ad on the first press.
    Player().SetStage_Continue_Count(0);
    board::StageManager::StageNumber = c.stage;
    const int before = Shown(Services(), "interstitial");
    for (int i = 0; i < c.presses; ++i) {
      Do({{"do", "show_ad"}, {"kind", "INTERSTITIAL"}, {"placement", "next_stage"}});
      Frames(60);  // the ad closes and the next one loads
    }
    EXPECT_EQ(Shown(Services(), "interstitial") - before, c.shows);
    EXPECT_EQ(Player().Stage_Continue_Count(), c.countAfter);
  }
}

// At this stage play time decides and not the number of presses. The clock runs 100 s, stands
// still through the pause, and then runs 22 s more, which takes it past the 120 s limit.
TEST_F(ServicesTest, TimedInterstitialsCountOnlyUnpausedPlayTime) {
  Frames(20);
  board::StageManager::StageNumber = 120;
  ADManager& ads = *ADManager::GetInstance();
  ads.SetInterstitialTimer(true);  // in the play scene
  Frames(60 * 100);
  ads.SetInterstitialTimer(false);  // the pause popup, ten minutes
  Frames(60 * 600);
  ads.SetInterstitialTimer(true);
  // Had the pause counted, the timer would stand near 700 s. The bound lies a little above 100 to
  // leave room for a few extra frames.
  EXPECT_LT(ads.interstitialTimer(), 102) << "time in the pause popup adds nothing";
  // At about 100 s this press comes too early. It must also leave the timer alone, or the 22 s
  // that follow could not reach 120.
  Do({{"do", "show_ad"}, {"kind", "INTERSTITIAL"}, {"placement", "next_stage"}});
  EXPECT_EQ(Shown(Services(), "interstitial"), 0);
  Frames(60 * 22);
  Do({{"do", "show_ad"}, {"kind", "INTERSTITIAL"}, {"placement", "next_stage"}});
  EXPECT_EQ(Shown(Services(), "interstitial"), 1) << "past 120 s of play";
  // Showing the ad starts the next wait from zero.
  EXPECT_EQ(ads.interstitialTimer(), 0);
}

// Runs the same commands for both kinds of player, so the differing counts come from the ads-free
// flag alone.
TEST_F(ServicesTest, AdRemovalStopsBannerAndPacedInterstitialsButKeepsContinueAndRewardedAds) {
  for (bool adsFree : {false, true}) {
    SCOPED_TRACE(adsFree ? "ads-free" : "with ads");
    Start(adsFree ? "free" : "paying");
    Frames(20);
    Player().SetIsAdsFree(adsFree);
    board::StageManager::StageNumber = 30;
    // With two presses already counted, the single next-stage press below is the third, which is
    // due an ad at stage 30.
    Player().SetStage_Continue_Count(2);
    Do({{"do", "show_ad"}, {"kind", "BANNER"}, {"show", true}});
    Do({{"do", "show_ad"}, {"kind", "INTERSTITIAL"}, {"placement", "next_stage"}});
    Frames(60);
    Do({{"do", "show_ad"}, {"kind", "INTERSTITIAL"}, {"placement", "continue"}});
    Frames(60);
    Do({{"do", "show_ad"}, {"kind", "REWARD"}, {"reward", "CONTINUE"}});
    Frames(60);
    const Json s = Services();
    EXPECT_EQ(Shown(s, "banner"), adsFree ? 0 : 1);
    int bannerEvents = 0;
    // Crash-log entries in this journal carry a line and no name, hence the default for a missing
    // name.
    for (const auto& e : s["analytics"]["journal"])
      if (e["args"].value("name", "") == "Banner_Bottom") ++bannerEvents;
    EXPECT_EQ(bannerEvents, adsFree ? 0 : 1);
    // A paying player gets the paced ad and the continue ad, two in all; an ads-free player gets
    // only the continue ad.
    EXPECT_EQ(Shown(s, "interstitial"), adsFree ? 1 : 2) << "the continue offer's interstitial stays";
    EXPECT_EQ(Payouts(s, "CONTINUE"), 1);
  }
}

// Steps through several returns to the app in order; each one depends on the ad and the cool-down
// left by the one before.
TEST_F(ServicesTest, AppOpenAdsWaitSixtySecondsAndSkipTheReturnFromAFullScreenAd) {
  Frames(20);
  auto& appOpen = *services::AppOpenManager::GetInstance();
  // A true answer does not prove that an ad went up: the return from the rewarded ad below also
  // answers true, so that step compares the journal count too.
  auto resume = [&] { return appOpen.OnResume(true); };
  EXPECT_TRUE(resume()) << "the first return may show one at once";
  Frames(60);
  EXPECT_FALSE(resume()) << "within 60 s of it";
  // With the 60 frames above this makes 61 s since the first ad, so the cool-down is over and the
  // next refusal comes from having no ad loaded. That refused return asks for one, and ten frames
  // are enough to load it.
  Frames(60 * 60);
  EXPECT_FALSE(resume()) << "the shown ad is gone: this return asks for the next one";
  Frames(10);
  EXPECT_TRUE(resume());
  // Lets the cool-down of the second ad run out, so that it cannot be what holds back an ad after
  // the rewarded one.
  Frames(60 * 61);
  // Back from a rewarded ad: nothing shown, and the cool-down starts again.
  Do({{"do", "show_ad"}, {"kind", "REWARD"}, {"reward", "MAIN"}});
  Frames(60);
  EXPECT_TRUE(services::MaxContainer::isBackFromAds);
  const int shownBefore = Shown(Services(), "appopen");
  EXPECT_TRUE(resume());
  EXPECT_EQ(Shown(Services(), "appopen"), shownBefore);
  EXPECT_FALSE(appOpen.IsReady());
  // The return has used up the flag, so one full-screen ad excuses one return only.
  EXPECT_FALSE(services::MaxContainer::isBackFromAds);
  Player().SetIsAdsFree(true);
  // Again more than 60 s, so the cool-down does not explain the refusal.
  Frames(60 * 61);
  EXPECT_FALSE(resume()) << "none at all when ad-free";
}

// An empty key set leaves the network uninitialised, and a reward request must then end without
// payment.
TEST_F(ServicesTest, WithoutAnSdkKeyNoAdLoadsAndTheCallerIsNeverPaid) {
  Start("nokey", {{"keys", Json::object()}});
  Frames(20);
  Do({{"do", "show_ad"}, {"kind", "REWARD"}, {"reward", "MAIN"}});
  Frames(60);
  const Json s = Services();
  EXPECT_FALSE(s["ads"]["initialized"].get<bool>());
  EXPECT_EQ(Payouts(s, "MAIN"), 0);
}

TEST_F(ServicesTest, DriverShowAdAndServiceRefuseUnknownNamesAndBadSettings) {
  // Each command has one thing wrong: an unknown name, a latency of 0 or 601, an unknown outcome,
  // a number where a boolean belongs, or an account that would lead out of its own directory,
  // since the account names a folder under accounts.
  for (const Json& cmd :
       {Json{{"do", "show_ad"}, {"kind", "REWARD"}, {"reward", "NOPE"}}, Json{{"do", "show_ad"}, {"kind", "POPUP"}},
        Json{{"do", "show_ad"}, {"kind", "INTERSTITIAL"}, {"placement", "anywhere"}},
        Json{{"do", "service"}, {"name", "bank"}, {"set", Json::object()}},
        Json{{"do", "service"}, {"name", "ads"}, {"set", {{"latency", 0}}}},
        Json{{"do", "service"}, {"name", "ads"}, {"set", {{"latency", 601}}}},
        Json{{"do", "service"}, {"name", "ads"}, {"set", {{"fill", {{"popup", true}}}}}},
        Json{{"do", "service"}, {"name", "store"}, {"set", {{"purchase", "maybe"}}}},
        Json{{"do", "service"}, {"name", "games"}, {"set", {{"account", "../up"}}}},
        Json{{"do", "service"}, {"name", "analytics"}, {"set", {{"online", 1}}}}}) {
    Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_FALSE(answer["ok"].get<bool>()) << cmd.dump();
  }
  // A refused setting changes nothing, not even the good fields beside it.
  engine::Driver::Get().ExecuteJson({{"do", "service"}, {"name", "ads"}, {"set", {{"reward", "twice"}, {"latency", 0}}}});
  // This test never set the reward successfully, so "once" is still the starting value.
  EXPECT_EQ(Services()["ads"]["reward"], "once");
}

// The stand-in network's own screen: the banner strip and the full-screen cover are up exactly
// while the network shows them, and go again when it hides them.
TEST_F(ServicesTest, TheAdScreenShowsTheBannerAndAFullScreenAdOnlyWhileTheyAreUp) {
  // A full-screen ad stays up for 30 frames here: the check 10 frames after the request finds it
  // open, and the one 60 frames later finds it closed.
  Start("screen", {{"ads", {{"show_frames", 30}}}});
  Frames(20);
  Player().SetIsAdsFree(false);
  board::StageManager::StageNumber = 30;
  // An object that does not exist counts as not up, and one under an inactive parent does too.
  auto up = [](const char* name) {
    const engine::GameObject* g = engine::GameObject::Find(name);
    return g && g->activeInHierarchy();
  };
  struct Step {
    const char* what;
    Json command;  // null: frames only
    int frames;
    bool banner, full;
  };
  // The order matters, as each step starts from the screen the last one left: the banner stays up
  // under the interstitial and after it until the final step hides it.
  const Step steps[] = {
      {"nothing shown", nullptr, 5, false, false},
      {"the banner", {{"do", "show_ad"}, {"kind", "BANNER"}, {"show", true}}, 10, true, false},
      {"an interstitial over it", {{"do", "show_ad"}, {"kind", "INTERSTITIAL"}, {"placement", "continue"}}, 10, true, true},
      {"the interstitial closed", nullptr, 60, true, false},
      {"the banner hidden", {{"do", "show_ad"}, {"kind", "BANNER"}, {"show", false}}, 10, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (!s.command.is_null()) Do(s.command);
    Frames(s.frames);
    EXPECT_EQ(up("AdBanner"), s.banner);
    EXPECT_EQ(up("AdFullScreen"), s.full);
  }
}
