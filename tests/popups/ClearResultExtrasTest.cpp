// The clear result's saving box and star chest as a player meets them after a won stage: a full
// box opens its popup with the store's price and is bought once; the chest opens its popup once
// twenty stars pay for it, and not before.
#include <string>

#include "board/StageManager.h"
#include "foundation/PlayerData.h"
#include "scenes/PopupManager.h"
#include "services/Purchaser.h"
#include "tests/popups/StageFlowFixture.h"

// Tests set the player's values before winning, so that the result opens on them, and then work on
// the open result.
class ClearResultExtrasTest : public StageFlowTest {
 protected:
  void SetPlayer(const engine::Json& values) { Do({{"do", "player_set"}, {"player", values}}); }
  // Stage 2 entered from the world map and won by the hint player; the result's buttons are up.
  void WinStageTwo() {
    EnterStage(2);
    CloseGuide();
    const engine::Json played = Do({{"do", "play_hints"}, {"moves", 200}});
    // A missing "won" counts as a loss. A failed ASSERT here ends only this helper; the calling
    // test goes on.
    ASSERT_TRUE(played.value("won", false)) << played.dump();
    ASSERT_TRUE(WaitOpen("Popup_MissionClear", true, 60)) << Dump()["popups"].dump();
    Seconds(4);
  }
  engine::Json Chests() { return Dump()["rewards"]["chests"]; }
};

TEST_F(ClearResultExtrasTest, AFullSavingBoxOnTheResultShowsItsPriceAndIsBoughtOnce) {
  SetPlayer({{"SavingCoin", 4000}});
  WinStageTwo();
  auto& player = *foundation::PlayerData::GetInstance();
  EXPECT_EQ(player.SavingCoin(), 4000) << "a full box takes no more";
  Do({{"do", "tap"}, {"name", "Popup_MissionClear/SavingBoxButton"}});
  ASSERT_TRUE(WaitOpen("Popup_SavingBox"));
  Seconds(0.5);
  // The expected price comes from the store's own product list, so the popup is checked against
  // what the store reports. It stays empty if the product is not listed.
  std::string price;
  const engine::Json products = Dump()["services"]["store"]["products"];
  for (const auto& p : products)
    if (p["id"] == services::Purchaser::ItemProductId(7)) price = p["price"];
  ASSERT_FALSE(price.empty());
  EXPECT_TRUE(Shows("Popup_SavingBox", price));
  // Only lines without an item pay coins, and several such lines add up.
  int coins = 0;
  for (const auto& line : services::Purchaser::GetInstance()->packageInfo()[8].buyItems)
    if (line.item == board::EUseItem::NONE) coins += line.intValue;
  // Read after the win, so coins earned by the stage stay out of the difference.
  const int gold = player.Gold();
  Do({{"do", "tap"}, {"name", "Popup_SavingBox/PurchaserButton"}});
  // The second tap follows at once and its answer is ignored: accepted or refused, it must not pay
  // again.
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_SavingBox/PurchaserButton"}});
  Seconds(2);
  EXPECT_EQ(player.SavingCoin(), 0);
  EXPECT_EQ(player.Gold(), gold + coins) << "paid once";
  Do({{"do", "tap"}, {"name", "Popup_SavingBox/CloseButton"}});
  ASSERT_TRUE(WaitOpen("Popup_SavingBox", false));
  EXPECT_TRUE(IsOpen("Popup_MissionClear")) << "the result is still there to leave from";
}

TEST_F(ClearResultExtrasTest, TheStarChestOnTheResultOpensOnceTwentyStarsPayForIt) {
  struct Case {
    int stagesWithThreeStars;
    bool opens;
  };
  // Five stages give 15 stars, and three more from the win make 18, still short of twenty; fifteen
  // stages give 45. Both cases run on the same player, the second writing levels 30 to 44 over the
  // first's 30 to 34.
  for (const Case c : {Case{5, false}, Case{15, true}}) {
    SCOPED_TRACE(c.stagesWithThreeStars);
    engine::Json stars = engine::Json::object();
    for (int stage = 0; stage < c.stagesWithThreeStars; ++stage) stars["Star_Level" + std::to_string(30 + stage)] = 3;
    SetPlayer(stars);
    WinStageTwo();
    // The count is read after the win and compared as a difference, so chests opened earlier do
    // not matter.
    const int opened = Chests()["opened"];
    ASSERT_TRUE(Shows("Popup_MissionClear", "StarChestButton", "buttons")) << Dump()["popups"].dump();
    Do({{"do", "tap"}, {"name", "Popup_MissionClear/StarChestButton"}});
    // When the chest must stay shut, the full two seconds pass before WaitOpen gives false.
    EXPECT_EQ(WaitOpen("Popup_StarChestOpen", true, 2), c.opens);
    EXPECT_EQ(Chests()["opened"].get<int>(), opened + (c.opens ? 1 : 0));
  }
}

TEST_F(ClearResultExtrasTest, OnceTheResultIsLeftTheStarChestNoLongerOpens) {
  engine::Json stars = engine::Json::object();
  // These 45 stars would pay for the chest, so a shut chest below cannot be blamed on too few
  // stars.
  for (int stage = 0; stage < 15; ++stage) stars["Star_Level" + std::to_string(30 + stage)] = 3;
  SetPlayer(stars);
  WinStageTwo();
  Do({{"do", "tap"}, {"name", "Popup_MissionClear/GoMainButton"}});
  // Sent right after the leaving tap, with the answer ignored, because a refused tap is as good
  // here as one that does nothing.
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_MissionClear/StarChestButton"}});
  EXPECT_FALSE(WaitOpen("Popup_StarChestOpen", true, 1));
  EXPECT_EQ(Chests()["opened"], 0);
}
