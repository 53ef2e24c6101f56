// Purchases as the player meets them: the shop's buttons through the driver, the store's
// answers, grants that happen exactly once, and follow-up actions that belong to their purchase.
#include "ServicesFixture.h"
#include "services/LocalStore.h"
#include "services/MaxContainer.h"
#include "services/Purchaser.h"

using engine::Json;
using services::Purchaser;

namespace {

// Counts the result events of one product in the analytics journal. The tests run from left to
// right, so the parameters are read only for a LogEvent entry of the wanted name; an event without
// a result reads as "" and matches neither "True" nor "False".
int EventCount(const Json& analytics, const std::string& name, const std::string& result) {
  int n = 0;
  for (const auto& e : analytics["journal"])
    if (e["call"] == "LogEvent" && e["args"]["name"] == name && e["args"]["params"].value("Purchaser_Result", "") == result)
      ++n;
  return n;
}

}  // namespace

// Each answer gets a profile of its own, so coins and purchases of one row cannot reach the next.
// The pending row's profile is started twice more afterwards to follow its late delivery.
TEST_F(ServicesTest, EachStoreAnswerGrantsWhatItShouldAndReportsItsResult) {
  struct Case {
    const char* answer;
    int coins;          // after the purchase, in this run
    const char* event;  // the result event's "Purchaser_Result", or "" for none
  } cases[] = {{"granted", 255000, "True"}, {"cancelled", 0, "False"}, {"failed", 0, "False"}, {"pending", 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Start(std::string("buyer_") + c.answer);
    Frames(10);
    Do({{"do", "service"}, {"name", "store"}, {"set", {{"purchase", c.answer}}}});
    Do({{"do", "buy"}, {"item", 0}});
    Frames(10);
    EXPECT_EQ(Player().Gold(), c.coins);
    const Json s = Services();
    // Both results are counted for each row, so a pending purchase must report neither, and a
    // granted one must not also report a failure.
    EXPECT_EQ(EventCount(s["analytics"], "P255000coin", "True"), std::string(c.event) == "True" ? 1 : 0);
    EXPECT_EQ(EventCount(s["analytics"], "P255000coin", "False"), std::string(c.event) == "False" ? 1 : 0);
    if (c.coins) EXPECT_EQ(host.calls, std::vector<std::string>{"coin 255000"}) << "one coin-gain popup of the pack's amount";
  }
  // The pending one was paid: the next start delivers it, once.
  Start("buyer_pending");
  Frames(10);
  EXPECT_EQ(Player().Gold(), 255000);
  Start("buyer_pending");
  Frames(10);
  // The 255000 now comes from the saved profile; a second delivery would show 510000.
  EXPECT_EQ(Player().Gold(), 255000) << "delivered once, not at every start";
}

TEST_F(ServicesTest, BuyingBeforeTheStoreHasStartedIsRefusedAndGrantsNothing) {
  // Set before the first frame runs, so the store has had no frame in which to finish starting.
  Do({{"do", "service"}, {"name", "store"}, {"set", {{"init", "never"}}}});
  Frames(10);
  engine::Log::TakeRecent();
  Json answer = Do({{"do", "buy"}, {"item", 0}});
  EXPECT_FALSE(answer["ready"].get<bool>());
  Frames(10);
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "BuyProductID FAIL. Not initialized."));
  EXPECT_EQ(Player().Gold(), 0);
  // The refusal comes before the store is asked, so its journal holds no purchase attempt.
  EXPECT_EQ(Count(Services()["store"], "InitiatePurchase"), 0);
  EXPECT_FALSE(services::MaxContainer::isBackFromAds) << "no purchase screen opened";
}

TEST_F(ServicesTest, AProductTheStoreDoesNotOfferOpensNoPurchaseScreen) {
  Frames(10);
  // The flag is static and shared, so it is cleared first; otherwise a value left by earlier code
  // could pass for this call's doing.
  services::MaxContainer::isBackFromAds = false;
  engine::Log::TakeRecent();
  Purchaser::GetInstance()->BuyProductID("com.example.nothing", nullptr);
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "BuyProductID: FAIL. Not purchasing product"));
  EXPECT_FALSE(services::MaxContainer::isBackFromAds);
  // No frames run before the next check: the flag must be set by the buy itself, not by the
  // store's later answer.
  Do({{"do", "buy"}, {"item", 1}});
  EXPECT_TRUE(services::MaxContainer::isBackFromAds) << "a real purchase screen marks the return";
}

TEST_F(ServicesTest, DriverBuyRefusesNumbersOutOfRangeAndOfTheWrongType) {
  // Covers numbers past either end, a number sent as text, item and package together, and neither
  // of them.
  for (const Json& cmd : {Json{{"do", "buy"}, {"item", 8}}, Json{{"do", "buy"}, {"item", -1}},
                          Json{{"do", "buy"}, {"package", 10}}, Json{{"do", "buy"}, {"item", "0"}},
                          Json{{"do", "buy"}, {"item", 0}, {"package", 0}}, Json{{"do", "buy"}}}) {
    Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_FALSE(answer["ok"].get<bool>()) << cmd.dump();
  }
}

TEST_F(ServicesTest, AGrantRunsOnlyTheFollowUpOfItsOwnPurchase) {
  Frames(10);
  Purchaser& p = *Purchaser::GetInstance();
  int firstRan = 0;
  // With 20 frames of latency the second purchase starts while the first is still open, so both
  // wait for their grants together.
  Do({{"do", "service"}, {"name", "store"}, {"set", {{"latency", 20}}}});
  p.BuyProductID(Purchaser::PackageProductId(0), [&] { ++firstRan; });
  p.BuyProductID(Purchaser::PackageProductId(1), nullptr);
  Frames(21);
  EXPECT_EQ(firstRan, 1) << "package 1's follow-up ran once, on its own grant";
  // A failed purchase drops its follow-up: it never runs on a later grant.
  Do({{"do", "service"}, {"name", "store"}, {"set", {{"purchase", "failed"}, {"latency", 1}}}});
  p.BuyProductID(Purchaser::PackageProductId(0), [&] { ++firstRan; });
  Frames(3);
  Do({{"do", "service"}, {"name", "store"}, {"set", {{"purchase", "granted"}}}});
  // The same product again, now without a follow-up: had the failed purchase left its action
  // behind, this grant would run it and firstRan would be 2.
  p.BuyProductID(Purchaser::PackageProductId(0), nullptr);
  Frames(3);
  EXPECT_EQ(firstRan, 1);
  EXPECT_EQ(p.pendingActions(), 0u);
}

// The expected coins, hammers and popups are added up from the package table itself, so a change
// of amounts there needs no change here.
TEST_F(ServicesTest, PackagesGrantTheirLinesAndTheSavingBoxEmptiesTheBox) {
  Frames(10);
  Purchaser& p = *Purchaser::GetInstance();
  // The limited package: two coin lines and a booster line.
  const auto& limited = p.packageInfo()[7].buyItems;
  // Guards the sums below: with an empty list they would be zero and prove nothing.
  ASSERT_GE(limited.size(), 3u);
  int coins = 0, hammers = 0;
  std::vector<std::string> popups;
  for (const auto& line : limited) {
    // A line whose item is NONE pays coins, with intValue as the amount.
    if (line.item == board::EUseItem::NONE) {
      coins += line.intValue;
      popups.push_back("coin " + std::to_string(line.intValue));
    }
    if (line.item == board::EUseItem::HAMMER) hammers += line.intValue;
  }
  // Boosters are compared with what the player held before, while coins are expected to start from
  // zero.
  const int hammersBefore = Player().ItemHammer();
  Do({{"do", "buy"}, {"package", 7}});
  Frames(10);
  EXPECT_EQ(Player().Gold(), coins);
  EXPECT_EQ(Player().ItemHammer(), hammersBefore + hammers);
  EXPECT_EQ(host.calls, popups) << "one coin-gain popup per coin line, after the grant";

  Player().SetSavingCoin(3000);
  int followUp = 0;
  p.BuyProductID(Purchaser::PackageProductId(2), [&] { ++followUp; });
  // Bought while package 2 is still open, so two grants arrive in the same run of frames and only
  // package 2 has a follow-up to run.
  Do({{"do", "buy"}, {"package", 8}});
  Frames(10);
  EXPECT_EQ(Player().SavingCoin(), 0);
  EXPECT_EQ(followUp, 1) << "the saving box leaves another purchase's follow-up alone";
}

TEST_F(ServicesTest, DeliveredPurchasesAreCheckedAndGrantedOncePerTransaction) {
  Frames(10);
  Purchaser& p = *Purchaser::GetInstance();
  // Builds a delivery whose receipt names the same product and transaction as the event, which is
  // what the mismatched row below breaks on purpose.
  auto signedEvent = [](const std::string& id, const std::string& tx) {
    services::PurchaseEvent e{id, tx, ""};
    e.receipt = Json{{"Store", "LocalStore"}, {"TransactionID", tx}, {"ProductId", id}}.dump();
    return e;
  };
  const std::string coins = Purchaser::ItemProductId(5);
  struct Case {
    const char* what;
    services::PurchaseEvent event;
    // The rows share one player and one purchaser, so this is a running total and their order
    // matters: T1 brings 2000, its repeat and the next three rows add nothing, and T5 adds 2000
    // more.
    int goldAfter;
  } cases[] = {
      {"a signed coin pack", signedEvent(coins, "T1"), 2000},
      {"the same transaction again", signedEvent(coins, "T1"), 2000},
      {"a receipt of another product", {coins, "T2", signedEvent(Purchaser::ItemProductId(0), "T2").receipt}, 2000},
      {"an id the game does not sell", signedEvent("com.example.other", "T3"), 2000},
      {"a template id", signedEvent("consumable", "T4"), 2000},
      {"the iOS twin of the pack", signedEvent(Purchaser::IosId("2000coin"), "T5"), 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every one is finished, so none comes back at every start.
    EXPECT_EQ(p.ProcessPurchase(c.event), services::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Player().Gold(), c.goldAfter);
  }
  // A store started without its receipt check grants nothing rather than everything.
  p.SetReceiptCheck(nullptr);
  // T6 is a new transaction built like the accepted T1, so the missing check is all that keeps the
  // total at 4000.
  EXPECT_EQ(p.ProcessPurchase(signedEvent(coins, "T6")), services::PurchaseProcessingResult::Complete);
  EXPECT_EQ(Player().Gold(), 4000);
}

TEST_F(ServicesTest, AdRemovalComesBackOnARestoreAndSetsAdsFreeAgain) {
  Frames(10);
  Do({{"do", "buy"}, {"item", 6}});
  Frames(10);
  EXPECT_TRUE(Player().IsAdsFree());
  Player().SetIsAdsFree(false);  // a new device: the flag is gone, the store still knows
  Do({{"do", "service"}, {"name", "store"}, {"call", "restore"}});
  Frames(10);
  EXPECT_TRUE(Player().IsAdsFree());
}

TEST_F(ServicesTest, OfflineAtStartTheStoreIsRetriedEveryFiveSecondsUntilItAnswers) {
  engine::Device::SetNetworkReachable(false);
  Start("offline");
  Frames(10);
  // While offline the store is not even asked to initialise; the purchaser just keeps its retry
  // waiting.
  EXPECT_EQ(Count(Services()["store"], "Initialize"), 0);
  EXPECT_TRUE(Services()["store"]["purchaser"]["retrying"].get<bool>());
  engine::Device::SetNetworkReachable(true);
  // Six seconds counted at 60 frames each, one more than the retry's wait of five, so an attempt
  // falls after the network is back.
  Frames(6 * 60);
  EXPECT_TRUE(Services()["store"]["purchaser"]["isLoad"].get<bool>());
  Do({{"do", "buy"}, {"item", 5}});
  Frames(10);
  EXPECT_EQ(Player().Gold(), 2000);
}

TEST_F(ServicesTest, APurchaseDeliveredBeforeThePlayerStateExistsWaitsForItAndIsGrantedOnce) {
  Frames(10);
  Do({{"do", "service"}, {"name", "store"}, {"set", {{"purchase", "pending"}}}});
  Do({{"do", "buy"}, {"item", 3}});
  Frames(10);
  // The next start, with the player state gone before the store delivers.
  Start("A");
  // Destroyed before any frame runs, so the delivery finds no player to pay.
  engine::GameObject::Destroy(engine::Runtime::Get().FindObject("PlayerData"));
  Frames(10);
  EXPECT_EQ(Services()["store"]["unconfirmed"].size(), 1u) << "not confirmed: nothing was granted";
  EXPECT_EQ(Services()["store"]["purchaser"]["withheld"], 1);
  // The player state comes back without a restart; the withheld purchase must be granted within
  // the next three frames and then leave the unconfirmed list.
  CreatePlayerStateObject();
  Frames(3);
  EXPECT_EQ(Player().Gold(), 27500);
  EXPECT_TRUE(Services()["store"]["unconfirmed"].empty());
  Start("A");
  Frames(10);
  // A purchase delivered again at this start would make it 55000.
  EXPECT_EQ(Player().Gold(), 27500);
}
