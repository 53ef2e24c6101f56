// The daily events as a player meets them on the world map, through the driver: the weekly bonus
// of the opening chain across days, the roulette's two spins and its cool-down, hot time, the ad
// coins' cycle and the channel coin.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "rewards/RewardFlight.h"
#include "rewards/RouletteRules.h"
#include "rewards/WeeklyBonusPop.h"
#include "scenes/PopupManager.h"
#include "tests/rewards/DailyEventsFixture.h"

namespace {

// Adds up the four kinds, so a test can tell that one booster came without knowing which kind was
// drawn.
int Boosters(const engine::Json& p) {
  return p["ItemHammer"].get<int>() + p["ItemCross"].get<int>() + p["ItemBomb"].get<int>() + p["ItemColor"].get<int>();
}

}  // namespace

TEST_F(DailyEventsTest, TheWeeklyBonusShowsOnANewDayKeepsTheStreakNextDayAndResetsAfterAGap) {
  // All steps play on one profile, so the gold adds up and xDay is the index already advanced for
  // the next opening. The hammer of the second day leaves the gold at 100, and the restarted cycle
  // pays the first day's 100 again.
  const struct {
    const char* clock;
    int xDay;
    int gold;
  } steps[] = {
      {"2026-03-15T10:00:00", 1, 100},  // first day of the cycle: 100 coins
      {"2026-03-15T20:00:00", 1, 100},  // same day: skipped
      {"2026-03-16T09:00:00", 2, 100},  // next day: the streak goes on (a hammer)
      {"2026-03-18T09:00:00", 1, 200},  // a day skipped: the cycle starts again
  };
  for (const auto& s : steps) {
    // The clock has to be set before the map is entered, since the opening chain settles the
    // weekly bonus on the way in.
    Clock(s.clock);
    EnterMap();
    const auto weekly = Rewards()["weekly"];
    EXPECT_EQ(weekly["xDay"], s.xDay) << s.clock;
    EXPECT_EQ(Player()["Gold"], s.gold) << s.clock;
    EXPECT_FALSE(PopupOpen("Popup_WeeklyBonus")) << s.clock << ": it closes by itself";
  }
}

TEST_F(DailyEventsTest, TheRouletteGivesAFreeSpinThenAnAdSpinThenWaitsAndIsBackAfterADay) {
  Clock("2026-03-15T10:00:00");
  EnterMap();
  Tap("RouletteButton");
  ASSERT_TRUE(PopupOpen("Popup_Roulette"));
  const auto before = Player();
  Tap("Popup_Roulette/SpinButton");
  // Read straight after the tap with no time run in between, so whatever the player has gained by
  // now was granted at the draw and not when the wheel stops.
  auto roulette = Rewards()["roulette"];
  ASSERT_TRUE(roulette["popup"]["spinning"].get<bool>());
  const int sector = roulette["popup"]["sector"];
  ASSERT_GE(sector, 1);
  ASSERT_LE(sector, 8);
  const auto prize = rewards::RouletteRules::Prize(sector);
  const auto during = Player();
  // A prize is either coins or one booster. This check and the next cover both kinds, and each
  // also demands that the other count stays as it was.
  EXPECT_EQ(during["Gold"].get<int>() - before["Gold"].get<int>(), prize.IsCoins() ? prize.amount : 0) << "granted as drawn";
  EXPECT_EQ(Boosters(during) - Boosters(before), prize.IsCoins() ? 0 : 1);
  EXPECT_TRUE(roulette["daily"].get<bool>());
  // Sent to the driver directly because Do would fail the test on a refused command, and here the
  // refusal is wanted. The default of true makes an answer without "ok" count as a failure.
  EXPECT_FALSE(engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_Roulette/CloseButton"}}).value("ok", true))
      << "no closing while the wheel turns";

  Seconds(5);
  roulette = Rewards()["roulette"];
  EXPECT_TRUE(roulette["popup"]["prizeShown"].get<bool>());
  // The angle includes the full turns, so these are taken off first. Sector 3 then spans 135 to
  // 180 degrees, and sector 8 spans 360 to 405, so the rest may exceed one full turn. The strict
  // bounds also rule out a stop on a dividing line.
  const float within = roulette["popup"]["angle"].get<float>() - 360.f * roulette["popup"]["turns"].get<float>();
  EXPECT_GT(within, 45.f * static_cast<float>(sector)) << "the wheel stops inside the drawn sector";
  EXPECT_LT(within, 45.f * static_cast<float>(sector + 1));
  Tap("Popup_Roulette/GetItemButton");
  Seconds(0.5);
  EXPECT_TRUE(Rewards()["roulette"]["adSpin"].get<bool>());
  // The second spin starts by itself once the ad has paid: SpinButton is not tapped again, yet two
  // spins are counted.
  Tap("Popup_Roulette/MoreAdsButton");
  Seconds(2);
  roulette = Rewards()["roulette"];
  EXPECT_TRUE(roulette["ads"].get<bool>()) << "the ad paid out";
  EXPECT_EQ(roulette["popup"]["spins"], 2);
  Seconds(4);
  Tap("Popup_Roulette/GetItemButton");
  Seconds(1);
  EXPECT_FALSE(PopupOpen("Popup_Roulette")) << "after the ad spin the wheel closes";

  roulette = Rewards()["roulette"];
  EXPECT_FALSE(roulette["adSpin"].get<bool>()) << "no ad spin during the cool-down";
  EXPECT_GT(roulette["remaining"].get<double>(), 0);
  Tap("RouletteButton");
  EXPECT_FALSE(Rewards()["roulette"]["popup"]["spinning"].get<bool>());
  // The last entry is the wheel just opened. Its button list is compared as a whole, so an offered
  // free spin or ad spin would fail the check.
  const auto popups = Dump()["popups"];
  EXPECT_EQ(popups.back()["buttons"], (engine::Json{"CloseButton"})) << "neither spin during the cool-down";

  Clock("2026-03-16T10:00:10");
  // Setting the clock is followed by a short run, which gives the game some frames to notice the
  // new time before its state is read.
  Seconds(0.2);
  roulette = Rewards()["roulette"];
  EXPECT_FALSE(roulette["daily"].get<bool>()) << "both spins are back after 24 hours";
  EXPECT_FALSE(roulette["ads"].get<bool>());
}

TEST_F(DailyEventsTest, HotTimeComesLastInTheChainPaysOnceAndBlocksItsWindowForTheDay) {
  Clock("2026-03-15T12:30:00");
  // The first entry adds six seconds for the boot, so twelve pass in all: enough for the weekly
  // bonus to play out and for hot time, the last of the chain, to open.
  EnterMap(6);
  ASSERT_TRUE(PopupOpen("Pop_HotTime"));
  // The reward is drawn at random, so it is read from the open popup and not written down here.
  const int reward = Rewards()["hotTime"]["popup"]["reward"].get<float>();
  const int gold = Player()["Gold"];
  Tap("Pop_HotTime/NormalButton");
  // No time runs between the two taps, so the second one still finds the popup and is accepted,
  // but it must add nothing.
  Tap("Pop_HotTime/NormalButton");
  EXPECT_EQ(Player()["Gold"].get<int>(), gold + reward);
  Seconds(3);
  EXPECT_FALSE(PopupOpen("Pop_HotTime"));
  const auto hot = Rewards()["hotTime"];
  EXPECT_FALSE(hot["offered"].get<bool>());
  // Only the date and the hour are compared, because seconds have been run since the clock was
  // set. The evening check below is read with no frame run after its clock change, so the offer
  // must follow the clock at the moment it is asked for.
  EXPECT_EQ(hot["last1"].get<std::string>().substr(0, 13), "2026-03-15T12");

  Clock("2026-03-15T18:10:00");
  EXPECT_TRUE(Rewards()["hotTime"]["offered"].get<bool>()) << "the evening window has its own block";
}

TEST_F(DailyEventsTest, HotTimeIsNeverOfferedBeforeTheAdNetworkHasStarted) {
  // Set before the map is entered, so that the ads never report their start. Half past twelve lies
  // inside the first window, which leaves the network as the reason for the refusal.
  Do({{"do", "service"}, {"name", "ads"}, {"set", {{"init", "never"}}}});
  Clock("2026-03-15T12:30:00");
  EnterMap(6);
  EXPECT_FALSE(PopupOpen("Pop_HotTime"));
  const auto hot = Rewards()["hotTime"];
  EXPECT_FALSE(hot["sdkReady"].get<bool>());
  EXPECT_FALSE(hot["offered"].get<bool>());
}

TEST_F(DailyEventsTest, FourAdsOnTheMapPayTheirCoinsAndABoosterThenRestFromTheLastGrant) {
  Clock("2026-03-15T10:00:00");
  EnterMap();
  Tap("ParentsAd");
  ASSERT_TRUE(PopupOpen("Pop_CoinAd"));
  const int boosters = Boosters(Player());
  for (int coins : {100, 150, 200, 250}) {
    // Read anew for each ad, so every payment is checked by itself and a wrong one cannot be
    // evened out by the next.
    const int gold = Player()["Gold"];
    Tap("Pop_CoinAd/AdButton");
    Seconds(1.5);
    EXPECT_EQ(Player()["Gold"].get<int>() - gold, coins);
  }
  EXPECT_EQ(Boosters(Player()), boosters + 1);
  auto ad = Rewards()["adCoins"];
  EXPECT_TRUE(ad["resting"].get<bool>());
  // Kept to compare after the popup has been closed and opened again; a stamp written on opening
  // would push the end of the rest further away each time.
  const std::string stamp = ad["stamp"];
  Tap("Pop_CoinAd/CloseButton");
  Seconds(2);
  Tap("ParentsAd");
  Seconds(2);
  EXPECT_EQ(Rewards()["adCoins"]["stamp"], stamp) << "opening the popup does not restart the rest";
  // Half an hour after the start the rest has run out, and the count returns to 0 without another
  // ad being asked for.
  Clock("2026-03-15T10:30:00");
  Seconds(0.2);
  EXPECT_EQ(Rewards()["adCoins"]["count"], 0);
}

TEST_F(DailyEventsTest, TheChannelCoinPaysOnceADayHoweverOftenItIsTapped) {
  // The boot and the two seconds after the taps end well before midnight, so both taps fall on the
  // 15th. At 00:00:00 the coin is back although only minutes have passed: the date counts, not 24
  // hours.
  Clock("2026-03-15T23:58:00");
  EnterMap();
  const int gold = Player()["Gold"];
  Tap("FaceBookCoin");
  Tap("FaceBookCoin");
  Seconds(2);
  EXPECT_EQ(Player()["Gold"].get<int>(), gold + 200);
  EXPECT_FALSE(Rewards()["gifts"]["channel"].get<bool>());
  Clock("2026-03-16T00:00:00");
  EXPECT_TRUE(Rewards()["gifts"]["channel"].get<bool>());
}

TEST_F(DailyEventsTest, AWeeklyClaimBeforeTheRewardsLandGrantsThemAtOnceAndOnlyOnce) {
  Do({{"do", "player_set"}, {"player", {{"WeeklyXDay", 6}}}});
  Clock("2026-03-15T10:00:00");
  // These lines enter the map as EnterMap does but leave out its settling time, which would let
  // the popup play to its end before the test could tap it.
  Do({{"do", "set"}, {"network", false}});
  Do({{"do", "load"}, {"scene", "LoadScene"}});
  // The wait looks every tenth of a second, so the popup is caught just after it opens and the 1.2
  // seconds below are measured from close to its start.
  ASSERT_TRUE(WaitForPopup("Popup_WeeklyBonus", 20));
  const auto before = Player();
  Seconds(1.2);  // the cover has pulsed; the last day's rewards are in the air
  // A condition for the rest of the test: had the rewards been granted by now, the tap would prove
  // nothing. The player is then read right after the tap, without a frame in between.
  ASSERT_FALSE(Rewards()["weekly"]["popup"]["granted"].get<bool>());
  Tap("Popup_WeeklyBonus/ConfirmButton");
  const auto after = Player();
  EXPECT_EQ(after["Gold"].get<int>() - before["Gold"].get<int>(), 500);
  EXPECT_EQ(after["ItemHammer"].get<int>() - before["ItemHammer"].get<int>(), 1);
  EXPECT_EQ(after["ItemColor"].get<int>() - before["ItemColor"].get<int>(), 1);
  Seconds(4);
  EXPECT_FALSE(PopupOpen("Popup_WeeklyBonus"));
  EXPECT_EQ(Player()["Gold"], after["Gold"]) << "icons that land later grant nothing more";
  EXPECT_EQ(Rewards()["weekly"]["xDay"], 0) << "the cycle wraps after the last day";
}

// The day's reward flies out of its slot to the middle of the popup: on its way it never lies
// over another day's slot (its picture, amount or day number), on the first, a middle and the last
// day, where several rewards fly at once.
// The day's rewards reach the middle of the weekly bonus soon after it opens, and a tap before
// they land puts them there at once: it granted them with the middle left empty.
TEST_F(DailyEventsTest, TheWeeklyRewardsStandInTheMiddleSoonOrAtOnceWhenTakenEarly) {
  // A negative value means no tap. The first round boots through LoadScene; the second returns
  // through MainScene on the next date, because the bonus does not open twice on one day.
  for (const double tapAfter : {0.2, -1.0}) {
    SCOPED_TRACE(tapAfter < 0 ? "no tap" : "a quick tap");
    // Set again in each round, since opening the last day has already wrapped the stored day to 0.
    Do({{"do", "player_set"}, {"player", {{"WeeklyXDay", 6}}}});  // the last day: three rewards
    Clock(tapAfter < 0 ? "2026-03-16T10:00:00" : "2026-03-15T10:00:00");
    Do({{"do", "set"}, {"network", false}});
    Do({{"do", "load"}, {"scene", tapAfter >= 0 ? "LoadScene" : "MainScene"}});
    ASSERT_TRUE(WaitForPopup("Popup_WeeklyBonus", 20));
    auto* popup = engine::Runtime::Get().FindObjectOfType<rewards::WeeklyBonusPop>();
    ASSERT_NE(popup, nullptr);
    if (tapAfter >= 0) {
      Seconds(tapAfter);
      Do({{"do", "tap"}, {"name", "Popup_WeeklyBonus/ConfirmButton"}});
      Do({{"do", "frames"}, {"n", 2}});
    } else {
      Seconds(1.5);
    }
    // Keeps the loop below from passing on an empty list. An active spot without a sprite would
    // still look empty, so both are checked.
    ASSERT_GE(popup->LandSpots.size(), 2u);
    for (const auto& spot : popup->LandSpots) {
      ASSERT_NE(spot.Get(), nullptr);
      EXPECT_TRUE(spot.Get()->activeInHierarchy()) << spot.Get()->name();
      EXPECT_FALSE(spot.Get()->GetComponent<engine::ui::UIImage>()->sprite.empty()) << spot.Get()->name();
    }
    if (tapAfter >= 0) EXPECT_TRUE(popup->Granted());
    Seconds(4);
    Do({{"do", "set"}, {"network", true}});
  }
}

TEST_F(DailyEventsTest, AWeeklyRewardInFlightNeverCoversAnotherDaysSlot) {
  // The index picks the slot whose reward flies, while the dates run one day apart so that the
  // popup opens in every round.
  const struct {
    int xDay;
    const char* clock;
  } days[] = {{0, "2026-03-15T10:00:00"}, {3, "2026-03-16T10:00:00"}, {6, "2026-03-17T10:00:00"}};
  for (const auto& day : days) {
    SCOPED_TRACE("day " + std::to_string(day.xDay));
    Do({{"do", "player_set"}, {"player", {{"WeeklyXDay", day.xDay}}}});
    Clock(day.clock);
    Do({{"do", "set"}, {"network", false}});
    Do({{"do", "load"}, {"scene", day.xDay == 0 ? "LoadScene" : "MainScene"}});
    ASSERT_TRUE(WaitForPopup("Popup_WeeklyBonus", 20));
    auto* popup = engine::Runtime::Get().FindObjectOfType<rewards::WeeklyBonusPop>();
    ASSERT_NE(popup, nullptr);
    // Grows once for each flying icon in each frame, so several icons in one frame add several.
    // The check after the loop needs it, because without any flight the overlap test would pass
    // unused.
    int framesInFlight = 0;
    for (int frame = 0; frame < 240 && popup && !popup->Granted(); ++frame) {
      Do({{"do", "frames"}, {"n", 1}});
      // Looked up again after every frame, since the popup may have been destroyed in it and the
      // old pointer would then be invalid.
      popup = engine::Runtime::Get().FindObjectOfType<rewards::WeeklyBonusPop>();
      if (!popup) break;
      for (const auto& child : popup->gameObject().children()) {
        if (!child->GetComponent<rewards::RewardFlight>()) continue;
        ++framesInFlight;
        const engine::Rect icon = child->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        for (size_t i = 0; i < popup->DailyBonusItem_Cover.size(); ++i) {
          // The day's own slot is left out, because the reward starts from there.
          if (static_cast<int>(i) == day.xDay) continue;
          const engine::GameObject* slot = popup->DailyBonusItem_Cover[i].Get();
          ASSERT_NE(slot, nullptr);
          const engine::Rect r = slot->GetComponent<engine::ui::RectTransform>()->ScreenRect();
          // The overlap is the nearer right edge less the farther left edge, and negative when the
          // two are apart. An icon from 100 to 150 and a slot from 140 to 220 share 10. Both
          // directions must exceed 1 to count, so touching edges pass.
          const float w = std::min(icon.x + icon.width, r.x + r.width) - std::max(icon.x, r.x);
          const float h = std::min(icon.y + icon.height, r.y + r.height) - std::max(icon.y, r.y);
          EXPECT_FALSE(w > 1 && h > 1) << "frame " << frame << ": the icon " << icon.x << "," << icon.y << " " << icon.width << "x" << icon.height
                                       << " lies over day " << i + 1 << " at " << r.x << "," << r.y;
        }
      }
    }
    EXPECT_GT(framesInFlight, 20) << "the reward was seen flying";
    Seconds(4);
    Do({{"do", "set"}, {"network", true}});
  }
}

TEST_F(DailyEventsTest, AHotTimeAdThatDoesNotPayLeavesBothButtonsAndOneThatPaysDoubles) {
  Do({{"do", "service"}, {"name", "ads"}, {"set", {{"reward", "never"}}}});
  Clock("2026-03-15T18:20:00");
  EnterMap(6);
  ASSERT_TRUE(PopupOpen("Pop_HotTime"));
  const int reward = Rewards()["hotTime"]["popup"]["reward"].get<float>();
  const int gold = Player()["Gold"];
  Tap("Pop_HotTime/AdButton");
  Seconds(2);
  EXPECT_EQ(Player()["Gold"], gold) << "no payout, no grant";
  EXPECT_FALSE(Rewards()["hotTime"]["popup"]["taken"].get<bool>());
  // The network now reports the same ad twice. A reward of 150 must bring 300 and not 600. The tap
  // that follows goes through Do, so it also shows that the button still works after the ad that
  // did not pay.
  Do({{"do", "service"}, {"name", "ads"}, {"set", {{"reward", "twice"}}}});
  Seconds(1);
  Tap("Pop_HotTime/AdButton");
  Seconds(2);
  EXPECT_EQ(Player()["Gold"].get<int>(), gold + 2 * reward) << "paid once, however often the network reports it";
  EXPECT_EQ(Rewards()["hotTime"]["last2"].get<std::string>().substr(0, 13), "2026-03-15T18");
}

TEST_F(DailyEventsTest, OfflineTheWheelClosesOnceTheFreeSpinsPrizeIsCollected) {
  Clock("2026-03-15T10:00:00");
  EnterMap();
  // Switched off only after the map is entered, because EnterMap turns the network back on at its
  // end.
  Do({{"do", "set"}, {"network", false}});
  Tap("RouletteButton");
  Tap("Popup_Roulette/SpinButton");
  Seconds(5);
  Tap("Popup_Roulette/GetItemButton");
  Seconds(1);
  EXPECT_FALSE(PopupOpen("Popup_Roulette"));
  Tap("RouletteButton");
  const auto popups = Dump()["popups"];
  EXPECT_EQ(popups.back()["texts"].back(), "No connection: no ad spin now") << "offline the ad spin says why it is missing";
}

TEST_F(DailyEventsTest, TheDailyBonusPaysOnceWhicheverButtonIsPressedFirst) {
  const struct {
    const char* first;
    int coins;
  } cases[] = {{"TakeButton", 200}, {"TwiceButton", 400}};
  Clock("2026-03-15T10:00:00");
  EnterMap();
  // Both rounds run on the same date and both must pay, so the single payment is a rule of one
  // opening of the popup, not of the day.
  for (const auto& c : cases) {
    const int gold = Player()["Gold"];
    scenes::PopupManager::instance()->OnClickDailyBonus();
    Seconds(0.5);
    Tap(std::string("Popup_DailyBonus/") + c.first);
    // Both buttons are pressed again through the driver directly, because the popup may refuse
    // them by now and Tap would count that as a failure. Either answer is fine as long as the gold
    // grows only by the first button's coins.
    engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_DailyBonus/TakeButton"}});
    engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_DailyBonus/TwiceButton"}});
    Seconds(1);
    EXPECT_EQ(Player()["Gold"].get<int>() - gold, c.coins) << c.first;
    EXPECT_FALSE(PopupOpen("Popup_DailyBonus")) << c.first;
  }
}
