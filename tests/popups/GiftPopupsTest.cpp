// The return bonus and the reward-item gift, opened on the world map's popup host as a scene
// holding them would: what each pays, that the return bonus pays once for good however often it
// is taken, and that both can be left by their buttons and the back key.
#include "SystemPopupsFixture.h"

#include "rewards/ReturnBonusPopup.h"
#include "rewards/RewardItemPop.h"
#include "scenes/PopupManager.h"

namespace {

// Searches the whole stack, so a popup covered by another still counts as open. Without a host
// nothing is open.
bool IsOpen(const std::string& name) {
  scenes::PopupManager* host = scenes::PopupManager::instance();
  if (!host) return false;
  for (engine::GameObject* g : host->Stack())
    if (g->name() == name) return true;
  return false;
}

// The fixed order of kinds lets two readings be compared as whole vectors.
std::vector<int> Boosters(const foundation::PlayerData& p) {
  return {p.ItemHammer(), p.ItemCross(), p.ItemBomb(), p.ItemColor()};
}

}  // namespace

// Each test starts on the booted world map with the limited offer closed, so that the gift popups
// are not opened on top of it. Host() dereferences the instance unchecked and may be called only
// once Boot has created it.
class GiftPopupsTest : public SystemPopupsTest {
 protected:
  void SetUp() override {
    SystemPopupsTest::SetUp();
    Boot();
    CloseOffer();
  }
  scenes::PopupManager& Host() { return *scenes::PopupManager::instance(); }
};

TEST_F(GiftPopupsTest, TheReturnBonusPaysTwoHundredCoinsAndABoosterOfEachKindOnceForGood) {
  auto& p = Player();
  const int gold = p.Gold();
  std::vector<int> one = Boosters(p);
  for (int& n : one) n += 1;
  ASSERT_NE(rewards::ReturnBonusPopup::Open(Host()), nullptr);
  Seconds(0.6);
  // Only 0.05 s pass after this tap, so the next one arrives before the popup has had time to
  // close by itself. The checks below then show that two quick taps pay once.
  Tap(std::string(rewards::ReturnBonusPopup::kName) + "/TakeButton", 0.05);
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", std::string(rewards::ReturnBonusPopup::kName) + "/TakeButton"}});
  EXPECT_EQ(p.Gold(), gold + 200);
  EXPECT_EQ(Boosters(p), one);
  EXPECT_EQ(p.ReturnBonus(), 1);
  EXPECT_FALSE(Popup("GetCoin").is_null()) << "the coins are shown counting in";
  Seconds(2);
  EXPECT_FALSE(IsOpen(rewards::ReturnBonusPopup::kName)) << "it closes by itself after the take";

  // Shown again later, it pays nothing more.
  ASSERT_NE(rewards::ReturnBonusPopup::Open(Host()), nullptr);
  // Opening still succeeds after the bonus was taken; only the payment is withheld, so the totals
  // must equal those after the first take.
  Tap(std::string(rewards::ReturnBonusPopup::kName) + "/TakeButton", 2);
  EXPECT_EQ(p.Gold(), gold + 200);
  EXPECT_EQ(Boosters(p), one);
}

TEST_F(GiftPopupsTest, TheReturnBonusCanBeLeftWithoutTakingItByItsCloseButtonOrTheBackKey) {
  const int gold = Player().Gold();
  // Both ways run on the same player. Nothing is taken in the first round, so the second starts
  // from the same gold and a ReturnBonus of 0.
  for (const char* how : {"button", "back"}) {
    SCOPED_TRACE(how);
    rewards::ReturnBonusPopup::Open(Host());
    // The host accepts the back key only after a half-second wait, which 0.6 s covers.
    Seconds(0.6);
    if (std::string(how) == "button") Tap(std::string(rewards::ReturnBonusPopup::kName) + "/CloseButton", 1);
    else {
      Do({{"do", "key"}, {"key", "escape"}});
      Seconds(1);
    }
    EXPECT_FALSE(IsOpen(rewards::ReturnBonusPopup::kName));
    EXPECT_EQ(Player().ReturnBonus(), 0);
    EXPECT_EQ(Player().Gold(), gold);
  }
}

TEST_F(GiftPopupsTest, TheRewardItemGiftAddsThreeOfEachBoosterAndIsLeftByItsButtonOrTheBackKey) {
  for (const char* how : {"OkButton", "CloseButton", "back"}) {
    SCOPED_TRACE(how);
    // Read anew in each round and before Open, because the gift is granted on opening and adds up:
    // 2 hammers become 5, then 8, then 11.
    const std::vector<int> before = Boosters(Player());
    ASSERT_NE(rewards::RewardItemPop::Open(Host()), nullptr);
    Seconds(0.6);
    std::vector<int> after = before;
    for (int& n : after) n += 3;
    EXPECT_EQ(Boosters(Player()), after);
    if (std::string(how) == "back") {
      Do({{"do", "key"}, {"key", "escape"}});
      Seconds(1);
    } else {
      Tap(std::string(rewards::RewardItemPop::kName) + "/" + how, 1);
    }
    EXPECT_FALSE(IsOpen(rewards::RewardItemPop::kName));
    EXPECT_EQ(Boosters(Player()), after) << "granted as it opened, once";
  }
}
