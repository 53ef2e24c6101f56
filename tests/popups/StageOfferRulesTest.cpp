// The offers around a stage's end and its boosters: the continue offer's count, price and single
// grant, the fail result's limited-offer days, and buying boosters in a stage.
#include <gtest/gtest.h>

#include "foundation/TimeChecker.h"
#include "popups/BoosterPurchase.h"
#include "popups/ContinueOffer.h"
#include "popups/FailOfferDay.h"
#include "tests/foundation/PlayerStateFixture.h"

using popups::BoosterPurchase;
using popups::ContinueOffer;
using popups::FailOfferDay;

TEST(ContinueOfferCount, ThreeOffersAPlayTheThirdInItsOwnLayout) {
  // The count is the number of continues already taken in the play. Counts 0 and 1 use layout 0,
  // count 2 uses layout 1, and from 3 on no offer is made.
  const struct {
    int count;
    bool offers;
    int layout;
  } cases[] = {{0, true, 0}, {1, true, 0}, {2, true, 1}, {3, false, 1}, {7, false, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ContinueOffer::Offers(c.count), c.offers) << c.count;
    // The layout is asked for only where an offer is made.
    if (c.offers) EXPECT_EQ(ContinueOffer::Layout(c.count), c.layout) << c.count;
  }
}

using ContinueOfferTest = PlayerStateTest;

// The grant is remembered in the ContinueOffer object, so one object answers for one offer however
// it is paid, and a new object starts ungranted.
TEST_F(ContinueOfferTest, TheCoinButtonTakesThePriceOnceHoweverOftenItIsPressed) {
  auto& p = Start();
  // One coin below the price of 1000. The refusal must leave the coins alone and the offer open
  // for a later payment.
  p.SetGold(999);
  ContinueOffer offer(0);
  EXPECT_EQ(offer.PayWithCoins(p), ContinueOffer::CoinAnswer::NeedShop);
  EXPECT_EQ(p.Gold(), 999);
  EXPECT_FALSE(offer.Granted());
  // Enough for two payments, so a second charge would show as 500 left instead of being hidden by
  // a lack of coins.
  p.SetGold(2500);
  EXPECT_EQ(offer.PayWithCoins(p), ContinueOffer::CoinAnswer::Continued);
  EXPECT_EQ(offer.PayWithCoins(p), ContinueOffer::CoinAnswer::AlreadyGranted);
  // The coin payment closes the way by ad too, as both share the same grant.
  EXPECT_FALSE(offer.GrantByAd());
  EXPECT_EQ(p.Gold(), 1500);
  EXPECT_TRUE(offer.Granted());

  // The other way round: after a grant by ad, the coin button takes nothing.
  ContinueOffer byAd(1);
  EXPECT_TRUE(byAd.GrantByAd());
  EXPECT_EQ(byAd.PayWithCoins(p), ContinueOffer::CoinAnswer::AlreadyGranted);
  EXPECT_EQ(p.Gold(), 1500);
  // Exactly the price is enough, leaving 0.
  p.SetGold(1000);
  ContinueOffer exact(2);
  EXPECT_EQ(exact.PayWithCoins(p), ContinueOffer::CoinAnswer::Continued);
  EXPECT_EQ(p.Gold(), 0);
}

using FailOfferDayTest = PlayerStateTest;

TEST_F(FailOfferDayTest, TheOfferComesOnTheFirstFifthAndNinthFailureOfACalendarDay) {
  auto& p = Start();
  const engine::DateTime day{2026, 3, 15, 10, 0, 0};
  std::vector<bool> shown;
  // The failures lie a minute apart, from 10:00 to 10:08, so they share one date. CountFailure
  // both counts the failure and answers whether the offer comes; it comes at every fourth step
  // after the first.
  for (int i = 0; i < 9; ++i) shown.push_back(FailOfferDay::CountFailure(p, day.AddSeconds(60 * i)));
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true, false, false, false, true}));
  // A new date starts the count again: its first failure brings the offer and its second doesn't.
  EXPECT_TRUE(FailOfferDay::CountFailure(p, day.AddDays(1)));
  EXPECT_FALSE(FailOfferDay::CountFailure(p, day.AddDays(1)));
}

TEST_F(FailOfferDayTest, OtherDaysAreWholeDatesNeverTheDayOfTheMonthAlone) {
  const engine::DateTime today{2026, 3, 15, 10, 0, 0};
  // The codes of 15 February and 15 March must differ although the day of the month is the same,
  // and a bare 15 must not pass for today. The two purchase rows start with no failures, so only
  // the purchase can hold the offer back.
  const struct {
    const char* what;
    int shownDay, failCount, boughtDay;
    bool offer;
  } cases[] = {
      {"shown today after one failure", foundation::TimeChecker::DayCode(today), 1, 0, false},
      {"shown on the 15th a month ago", foundation::TimeChecker::DayCode({2026, 2, 15}), 1, 0, true},
      {"an older save's day of the month", 15, 1, 0, true},
      {"the package bought today", 0, 0, foundation::TimeChecker::DayCode(today), false},
      {"the package bought on the 15th a month ago", 0, 0, foundation::TimeChecker::DayCode({2026, 2, 15}), true},
  };
  for (const auto& c : cases) {
    // A new start for each row keeps the days and counts of the row before from leaking in.
    auto& p = Restart();
    p.SetLimited_Shown_Day_GameScene(c.shownDay);
    p.SetLimited_Fail_Count_GameScene(c.failCount);
    p.SetLimited_Bought_Day(c.boughtDay);
    EXPECT_EQ(FailOfferDay::CountFailure(p, today), c.offer) << c.what;
  }
}

TEST_F(FailOfferDayTest, TheWeeksSkipHoldsTheOfferBack) {
  auto& p = Start();
  // The skip consists of a flag and the date it was set, here today, so the week is still running.
  p.SetDontShowUpForWeek_Limited(true);
  p.SetDontShowUpForWeek_Date(foundation::TimeChecker::DateText(engine::Clock::Now()));
  EXPECT_FALSE(FailOfferDay::CountFailure(p, engine::Clock::Now()));
  // A failure during the skip isn't counted either.
  EXPECT_EQ(p.Limited_Fail_Count_GameScene(), 0);
}

using BoosterPurchaseTest = PlayerStateTest;

TEST_F(BoosterPurchaseTest, FourForCoinsOrOneForAnAdAndNothingWhenTheCoinsFallShort) {
  auto& p = Start();
  for (int b = 0; b < BoosterPurchase::kCount; ++b) {
    const int price = BoosterPurchase::kBundlePrices[static_cast<size_t>(b)];
    const int owned = BoosterPurchase::Owned(p, b);
    // One coin short: the answer sends the player to the shop, with coins and stock untouched.
    p.SetGold(price - 1);
    EXPECT_EQ(BoosterPurchase::BuyFour(p, b), BoosterPurchase::Answer::NeedShop) << b;
    EXPECT_EQ(p.Gold(), price - 1);
    EXPECT_EQ(BoosterPurchase::Owned(p, b), owned);
    p.SetGold(price);
    EXPECT_EQ(BoosterPurchase::BuyFour(p, b), BoosterPurchase::Answer::Bought) << b;
    EXPECT_EQ(p.Gold(), 0);
    EXPECT_EQ(BoosterPurchase::Owned(p, b), owned + 4) << b;
    // The single booster costs no coins: it is granted at a balance of 0, making 4 + 1 = 5 more
    // than at the start.
    EXPECT_EQ(BoosterPurchase::GrantOne(p, b), BoosterPurchase::Answer::Bought);
    EXPECT_EQ(BoosterPurchase::Owned(p, b), owned + 5) << b;
  }
  // The indexes 4 and -1 lie outside the boosters, on either side. They must be refused without
  // touching the stock.
  const int hammers = p.ItemHammer();
  EXPECT_EQ(BoosterPurchase::BuyFour(p, 4), BoosterPurchase::Answer::Refused);
  EXPECT_EQ(BoosterPurchase::GrantOne(p, -1), BoosterPurchase::Answer::Refused);
  EXPECT_EQ(p.ItemHammer(), hammers);
}
