// The shop and the limited offer as the player meets them: coin packs bought through the store's
// answers, the coin-gain popup counting up, refused purchases that leave nothing behind, and the
// limited offer of the world map on its days.
#include "SystemPopupsFixture.h"

#include "foundation/ItemPrice.h"

using engine::Json;

namespace {

// Gives an empty string when the popup lists fewer than two texts. std::stoi throws on an empty
// string, so the caller that parses the number needs the counter to be on screen.
std::string ShownGold(const Json& popup) {
  // The coin-gain popup's texts: "+amount", then its own counter.
  return popup["texts"].size() > 1 ? popup["texts"][1].get<std::string>() : "";
}

}  // namespace

// Buys the six packs one after another on one balance, checking the stored gold and the shown gold
// separately: the stored gold jumps at once while the popup is still catching up.
TEST_F(SystemPopupsTest, EachCoinPackAddsItsCoinsOnceAndCountsThemUp) {
  Boot();
  CloseOffer();
  Tap("CoinShopButton");
  CloseOffer();  // the shop's offer of the day
  ASSERT_FALSE(Popup("Popup_Shop_Coin").is_null());
  // The position here is the number in the button's name, so CoinPack0Button stands for 255000 and
  // CoinPack5Button for 2000. Reordering the packs in the shop means reordering this list.
  const int packs[6] = {255000, 142000, 61000, 27500, 11100, 2000};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Read afresh in each round, because the earlier packs stay on the balance. The second round
    // starts 255000 higher than the first.
    const int before = Player().Gold();
    Tap("Popup_Shop_Coin/CoinPack" + std::to_string(i) + "Button", 0.3);
    EXPECT_EQ(Player().Gold(), before + packs[i]) << "granted at once";
    Json coin = Popup("GetCoin");
    ASSERT_FALSE(coin.is_null());
    EXPECT_EQ(coin["texts"][0], "+" + std::to_string(packs[i]));
    EXPECT_EQ(ShownGold(coin), std::to_string(before)) << "the count starts at the old balance";
    // This has to land inside the count: both comparisons below are strict, so a wait that reached
    // the end of the counting would fail the second one.
    Seconds(0.6);
    const int mid = std::stoi(ShownGold(Popup("GetCoin")));
    EXPECT_GT(mid, before);
    EXPECT_LT(mid, before + packs[i]) << "and counts up";
    Seconds(2);
    EXPECT_TRUE(Popup("GetCoin").is_null()) << "it leaves by itself";
    EXPECT_TRUE(HasText(Popup("Popup_Shop_Coin"), std::to_string(before + packs[i])));
    // Checked again after the popup has gone, so that a second grant at the end of the count would
    // show.
    EXPECT_EQ(Player().Gold(), before + packs[i]) << "once";
  }
  // While the coins count, the back key reaches the shop below them.
  Tap("Popup_Shop_Coin/CoinPack5Button", 0.3);
  // The popup must still be up when the key is pressed, otherwise the shop closing would prove
  // nothing about the key passing through the counter.
  ASSERT_FALSE(Popup("GetCoin").is_null());
  Do({{"do", "key"}, {"key", "escape"}});
  Seconds(1);
  EXPECT_TRUE(Popup("Popup_Shop_Coin").is_null());
}

// Refuses a coin pack in two ways, then the limited package, and finally lets a purchase through
// to see whether anything of the refused one was left waiting.
TEST_F(SystemPopupsTest, ARefusedPurchaseSaysSoAndItsFollowUpNeverRunsOnALaterOne) {
  Boot();
  CloseOffer();
  Tap("ShopButton");
  CloseOffer();
  Tap("Popup_Shop_Package/CoinTab");
  struct Case {
    const char* answer;
    bool message;
  };
  // A player who cancels gets no message, while a failed purchase is announced. Neither answer
  // grants coins.
  for (const Case& c : {Case{"cancelled", false}, Case{"failed", true}}) {
    SCOPED_TRACE(c.answer);
    Store(c.answer);
    Tap("Popup_Shop_Package/CoinPack5Button", 1);
    EXPECT_EQ(Player().Gold(), 0);
    EXPECT_TRUE(Popup("GetCoin").is_null());
    Json message = Popup("Popup_TextLog");
    EXPECT_EQ(HasText(message, "The purchase failed."), c.message);
    // After a cancelled purchase there is no message to close; after a failed one it is closed so
    // that the next tap goes to the shop again.
    if (!message.is_null()) Tap("Popup_TextLog/OkButton", 1);
  }
  // The limited package refused at the store: its follow-up goes with it.
  Tap("Popup_Shop_Package/LimitedPackageButton");
  // The store still gives the last answer of the loop, "failed", so the package bought here is
  // refused.
  ASSERT_FALSE(Popup("Popup_LimitedShop").is_null());
  Tap("Popup_LimitedShop/BuyButton", 1);
  EXPECT_EQ(Dump()["shop"]["pendingActions"], 0);
  Tap("Popup_TextLog/OkButton", 1);
  Tap("Popup_LimitedShop/CloseButton", 1);
  Store("granted");
  Tap("Popup_Shop_Package/CoinPack5Button", 3);
  // The limited package brings 12000 coins, as the next test shows, so a follow-up left behind
  // would make this 14000.
  EXPECT_EQ(Player().Gold(), 2000) << "the later purchase grants only itself";
  EXPECT_EQ(Player().Limited_Bought_Day(), 0) << "the refused package's follow-up never ran";
}

TEST_F(SystemPopupsTest, TheLimitedPackageBoughtClosesTheOfferAndHidesItsButtonForTheDay) {
  Boot();
  ASSERT_TRUE(OfferInChain()) << "a fresh profile online meets the offer";
  // The hammers are compared with the count before the purchase, so the test doesn't depend on how
  // many a fresh profile owns.
  const int hammers = Player().ItemHammer();
  Tap("Popup_LimitedShop/BuyButton", 0.5);
  EXPECT_EQ(Player().Gold(), 12000) << "its two coin lines";
  EXPECT_EQ(Player().ItemHammer(), hammers + 3);
  // The offer stays open for two seconds after the purchase, so its button can still be pressed
  // here. Only the purchase already made may count.
  Tap("Popup_LimitedShop/BuyButton", 0.2);
  EXPECT_EQ(Player().Gold(), 12000) << "a second press after the purchase is ignored";
  EXPECT_FALSE(Popup("Popup_LimitedShop").is_null());
  Seconds(2.5);
  EXPECT_TRUE(Popup("Popup_LimitedShop").is_null()) << "closed two seconds after the purchase";
  Tap("ShopButton", 1.5);
  EXPECT_TRUE(Popup("Popup_LimitedShop").is_null()) << "bought today: the shop offers it no more";
  bool limitedButton = false;
  const Json shop = Popup("Popup_Shop_Package");
  // Gathers over the whole list whether the button's name occurs in it.
  for (const auto& b : shop["buttons"]) limitedButton |= b == "LimitedPackageButton";
  EXPECT_FALSE(limitedButton);
}

// Walks one profile through the calendar. A row's outcome depends on the rows before it, so rows
// can't be moved or dropped on their own.
TEST_F(SystemPopupsTest, TheWorldMapsOfferComesByItsDaysAndTheWeeksSkip) {
  struct Day {
    const char* now;
    bool online;
    bool shown;
    bool tick;  // tick "don't show for a week" before closing
  };
  // Shown on 1 March, the offer stays away through 23:30 on the 4th and returns at 08:00 on the
  // 5th: whole dates count, not 96 full hours. Ticked on 1 April, it also skips the 5th, where the
  // four days alone would bring it back, and the 8th, and returns on the 9th.
  const Day days[] = {
      {"2027-03-01T10:00:00", true, true, false},  {"2027-03-02T10:00:00", true, false, false},
      {"2027-03-03T10:00:00", true, false, false}, {"2027-03-04T23:30:00", true, false, false},
      {"2027-03-05T08:00:00", true, true, false},  {"2027-03-20T08:00:00", false, false, false},
      {"2027-04-01T09:00:00", true, true, true},   {"2027-04-05T09:00:00", true, false, false},
      {"2027-04-08T23:00:00", true, false, false}, {"2027-04-09T09:00:00", true, true, false},
  };
  for (const Day& d : days) {
    SCOPED_TRACE(d.now);
    Start("A", d.now, d.online);
    // Read before Boot, since booting is what decides on the offer and may write the date.
    const std::string storedBefore = Player().Limited_Shown_Date_MainScene();
    Boot();
    EXPECT_EQ(OfferInChain(), d.shown);
    if (!d.online) {
      EXPECT_EQ(Player().Limited_Shown_Date_MainScene(), storedBefore) << "offline touches no date";
    }
    // The tick has to be set while the offer is open, so it comes before the closing.
    if (d.tick) Tap("Popup_LimitedShop/TickBoxButton");
    CloseOffer();
    EXPECT_TRUE(Popup("Popup_LimitedShop").is_null());
  }
}

TEST_F(SystemPopupsTest, ABoosterForCoinsInTheShopTakesItsPriceOrSaysThereAreTooFew) {
  Boot();
  CloseOffer();
  // Ten coins more than the price: the first purchase leaves exactly 10, which then is too little
  // for the second booster.
  Player().SetGold(foundation::ItemPrice::Item_2 + 10);
  const int bombs = Player().ItemBomb(), hammers = Player().ItemHammer();
  Tap("ShopButton");
  CloseOffer();
  Tap("Popup_Shop_Package/Booster2Button", 2);
  EXPECT_EQ(Player().Gold(), 10);
  EXPECT_EQ(Player().ItemBomb(), bombs + 1);
  EXPECT_TRUE(HasText(Popup("Popup_TextLog"), "Purchase complete!"));
  Tap("Popup_TextLog/OkButton", 1);
  Tap("Popup_Shop_Package/Booster0Button", 1);
  EXPECT_EQ(Player().Gold(), 10);
  // A refused booster purchase must change neither side, so the coins and the hammers are both
  // checked.
  EXPECT_EQ(Player().ItemHammer(), hammers);
  EXPECT_TRUE(HasText(Popup("Popup_TextLog"), "Not enough coins."));
}
