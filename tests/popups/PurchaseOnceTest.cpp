// Money on every buy button: a second press while the first purchase is unanswered starts
// nothing, whether the store is slow or defers the purchase to a later start; the saving box is
// sold full from the world map; and a store that could not start offline starts once the
// network is back, so a later purchase goes through.
#include "SystemPopupsFixture.h"

#include <functional>
#include <vector>

#include "services/Purchaser.h"

using engine::Json;

namespace {

// Counts one call in a store snapshot's journal. The tests compare the result with absolute
// numbers, so they rely on a journal that holds no purchase when they begin.
int Journaled(const Json& store, const std::string& call) {
  int n = 0;
  for (const auto& e : store["journal"]) n += e["call"] == call;
  return n;
}

}  // namespace

class PurchaseOnceTest : public SystemPopupsTest {
 public:
  // The roads to each button are walked from a table.
  using SystemPopupsTest::CloseOffer;
  using SystemPopupsTest::Do;
  using SystemPopupsTest::Tap;

  Json StoreState() { return Dump()["services"]["store"]; }
  // The button "Popup/Button" is shown (a tap would reach it), without tapping it.
  bool Shown(const std::string& path) {
    // Text before the first slash names the popup, the rest the button. Without a slash, npos + 1
    // wraps to 0 and the whole path serves as both names.
    const size_t slash = path.find('/');
    const Json popup = Popup(path.substr(0, slash));
    if (popup.is_null()) return false;
    for (const auto& b : popup["buttons"])
      if (b == path.substr(slash + 1)) return true;
    return false;
  }
  std::string PriceOf(const std::string& id) {
    // Held in a local so that the loop walks a living object; a reference into a temporary would
    // dangle. An unknown id gives "", which the caller rules out before looking for the price in a
    // popup.
    const Json store = StoreState();
    for (const auto& p : store["products"])
      if (p["id"] == id) return p["price"];
    return "";
  }
  void StoreSet(const Json& set) { Do({{"do", "service"}, {"name", "store"}, {"set", set}}); }
  // The player's coins and boosters, to compare before and after.
  std::vector<int> Goods() {
    auto& p = Player();
    // The order is a contract: 0 is Gold, 5 the ticket as 0 or 1, 6 the saved coins. The button
    // table writes to these positions by number and WithPackage uses a package line's item as the
    // index, so a reorder breaks both.
    return {p.Gold(), p.ItemHammer(), p.ItemCross(), p.ItemBomb(), p.ItemColor(), p.IsBuyPrimiumTicket() ? 1 : 0,
            p.SavingCoin()};
  }
};

// What one purchase of a button adds, and how the road to the button goes.
struct BuyButton {
  const char* name;
  // Runs after Boot and CloseOffer and has to end with the button on show, not yet pressed.
  std::function<void(PurchaseOnceTest&)> reach;
  const char* button;
  std::function<std::vector<int>(const std::vector<int>&)> once;  // goods after one grant
};

// Gives the goods expected after package num, a zero-based index into the game's own package
// table. A line adds its intValue at position item, so items have to stay below 7. The vector
// comes by value, which keeps the caller's earlier reading intact.
std::vector<int> WithPackage(std::vector<int> goods, int num) {
  const auto& lines = services::Purchaser::GetInstance()->packageInfo()[static_cast<size_t>(num)].buyItems;
  for (const auto& line : lines) goods[static_cast<size_t>(line.item)] += line.intValue;
  return goods;
}

// Five buttons by two store answers make ten runs. One grant is expected for "granted", and
// unchanged goods for "pending".
TEST_F(PurchaseOnceTest, EveryBuyButtonPressedTwiceBeforeTheStoreAnswersChargesAndGrantsOnce) {
  const std::vector<BuyButton> buttons = {
      {"shop package row",
       [](PurchaseOnceTest& t) {
         t.Tap("ShopButton");
         t.CloseOffer();
       },
       "Popup_Shop_Package/Package0Button", [](const std::vector<int>& g) { return WithPackage(g, 0); }},
      {"coin pack",
       [](PurchaseOnceTest& t) {
         t.Tap("CoinShopButton");
         t.CloseOffer();
       },
       "Popup_Shop_Coin/CoinPack4Button",
       [](std::vector<int> g) {
         g[0] += 11100;
         return g;
       }},
      {"limited offer",
       [](PurchaseOnceTest& t) {
         t.Tap("ShopButton");
         t.CloseOffer();
         t.Tap("Popup_Shop_Package/LimitedPackageButton");
       },
       "Popup_LimitedShop/BuyButton", [](const std::vector<int>& g) { return WithPackage(g, 7); }},
      {"ticket pass", [](PurchaseOnceTest& t) { t.Tap("PrimiumTicketButton", 1); }, "Pop_PrimiumTicket/BuyTicketButton",
       [](std::vector<int> g) {
         g[5] = 1;
         return g;
       }},
      {"saving box",
       [](PurchaseOnceTest& t) {
         // The box has to be full before its popup opens, or the purchase button would not be on
         // show.
         t.Do({{"do", "player_set"}, {"player", {{"SavingCoin", 4000}}}});
         t.Tap("SavingBoxButton", 1);
       },
       "Popup_SavingBox/PurchaserButton",
       [](const std::vector<int>& g) {
         std::vector<int> after = WithPackage(g, 8);
         // Buying the box pays package 8 and also empties it, so the saved coins are set to 0, not
         // added to.
         after[6] = 0;
         return after;
       }},
  };
  // Counts on across both loops, giving profiles P0 to P9, so no run inherits goods or an
  // unconfirmed purchase from the one before.
  int profile = 0;
  for (const BuyButton& b : buttons)
    for (const char* answer : {"granted", "pending"}) {
      SCOPED_TRACE(std::string(b.name) + ", store answer " + answer);
      Start("P" + std::to_string(profile++));
      Boot();
      CloseOffer();
      b.reach(*this);
      ASSERT_TRUE(Shown(b.button)) << Dump()["popups"].dump();
      // A slow store: its purchase screen comes about a second after the press.
      StoreSet({{"latency", 60}, {"purchase", answer}});
      // Read after the road was walked, because the saving box's road itself changes the saved
      // coins.
      const std::vector<int> before = Goods();
      const int charged = StoreState()["charged"];
      // Both presses fall within about 0.2 seconds, well before the store's answer; the three
      // seconds after them outlast it.
      Tap(b.button, 0.1);
      Tap(b.button, 0.1);
      Seconds(3);
      const Json store = StoreState();
      EXPECT_EQ(Journaled(store, "InitiatePurchase"), 1) << "the second press started nothing";
      EXPECT_EQ(store["charged"].get<int>(), charged + 1) << "charged once";
      if (std::string(answer) == "granted") {
        EXPECT_EQ(Goods(), b.once(before)) << "granted once";
      } else {
        EXPECT_EQ(Goods(), before) << "a deferred purchase grants at a later start";
        EXPECT_EQ(store["unconfirmed"].size(), 1u);
      }
    }
}

// The other side of the guard: it has to let go once an answer is in. Gold goes 0 after the
// refusal, then 2000, then 4000, and all three presses reach the store.
TEST_F(PurchaseOnceTest, AnAnsweredPurchaseLetsTheSameButtonBuyAgainAndARefusalToo) {
  Boot();
  CloseOffer();
  Tap("CoinShopButton");
  CloseOffer();
  StoreSet({{"latency", 30}, {"purchase", "failed"}});
  Tap("Popup_Shop_Coin/CoinPack5Button", 1.5);
  // The refusal opens a message over the shop, which has to be closed before the pack can be
  // pressed again.
  Tap("Popup_TextLog/OkButton", 0.5);
  StoreSet({{"purchase", "granted"}});
  Tap("Popup_Shop_Coin/CoinPack5Button", 1.5);
  EXPECT_EQ(Player().Gold(), 2000) << "a refused purchase does not hold the button";
  Seconds(3);
  Tap("Popup_Shop_Coin/CoinPack5Button", 1.5);
  EXPECT_EQ(Player().Gold(), 4000) << "nor does a granted one, once answered";
  EXPECT_EQ(Journaled(StoreState(), "InitiatePurchase"), 3);
}

TEST_F(PurchaseOnceTest, AFullSavingBoxFromTheWorldMapShowsItsPriceAndIsBoughtOnce) {
  Do({{"do", "player_set"}, {"player", {{"SavingCoin", 4000}, {"Gold", 0}}}});
  Boot();
  CloseOffer();
  Tap("SavingBoxButton", 1);
  const Json popup = Popup("Popup_SavingBox");
  ASSERT_FALSE(popup.is_null());
  // The box is number 7 for ItemProductId but index 8 in the package table WithPackage reads; the
  // two numberings are not interchangeable.
  const std::string price = PriceOf(services::Purchaser::ItemProductId(7));
  ASSERT_FALSE(price.empty());
  EXPECT_TRUE(HasText(popup, price)) << popup.dump();
  EXPECT_TRUE(HasText(popup, "The box is full!\nOpen it now and keep every coin!")) << popup.dump();
  EXPECT_FALSE(Shown("Popup_SavingBox/PurchaserButtonGray")) << "the greyed button is gone";
  const std::vector<int> before = Goods();
  Tap("Popup_SavingBox/PurchaserButton", 2);
  const std::vector<int> after = Goods();
  EXPECT_EQ(after[6], 0) << "emptied";
  EXPECT_EQ(after[0], WithPackage(before, 8)[0]) << "its coins paid once";
  EXPECT_FALSE(Shown("Popup_SavingBox/PurchaserButton")) << "the empty box is not for sale";
  EXPECT_TRUE(Shown("Popup_SavingBox/PurchaserButtonGray"));
  EXPECT_EQ(Journaled(StoreState(), "InitiatePurchase"), 1);
}

TEST_F(PurchaseOnceTest, WithoutTheStoreAFullSavingBoxSaysThereIsNoNetwork) {
  Start("offline", nullptr, false);
  Do({{"do", "player_set"}, {"player", {{"SavingCoin", 4000}}}});
  Boot();
  CloseOffer();
  Tap("SavingBoxButton", 1);
  ASSERT_FALSE(Popup("Popup_SavingBox").is_null());
  // Being full is not enough: with no store the grey button stays, and pressing it brings the
  // message.
  EXPECT_FALSE(Shown("Popup_SavingBox/PurchaserButton"));
  Tap("Popup_SavingBox/PurchaserButtonGray", 0.5);
  EXPECT_TRUE(HasText(Popup("Popup_TextLog"), "No network connection.")) << Dump()["popups"].dump();
  EXPECT_EQ(Player().SavingCoin(), 4000);
}

TEST_F(PurchaseOnceTest, AStoreThatCouldNotStartOfflineStartsWhenTheNetworkReturns) {
  Start("offline", nullptr, false);
  Boot();
  CloseOffer();
  EXPECT_FALSE(StoreState()["initialized"].get<bool>());
  engine::Device::SetNetworkReachable(true);
  // Nothing is pressed in this time, so the store has to start by its own retry.
  Seconds(6);
  EXPECT_TRUE(StoreState()["initialized"].get<bool>()) << "the retry started the store";
  Tap("PrimiumTicketButton", 1);
  Tap("Pop_PrimiumTicket/BuyTicketButton", 1);
  EXPECT_TRUE(Popup("Popup_TextLog").is_null()) << Dump()["popups"].dump();
  EXPECT_TRUE(Player().IsBuyPrimiumTicket()) << "the pass was bought";
}
