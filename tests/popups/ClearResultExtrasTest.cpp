// The clear result's saving box and star chest as a player meets them after a won stage: a full
// box opens its popup with the store's price and is bought once; the chest opens its popup once
// twenty stars pay for it, and not before.
#include <string>

#include "board/StageManager.h"
#include "foundation/PlayerData.h"
#include "scenes/PopupManager.h"
#include "services/Purchaser.h"
#include "tests/popups/StageFlowFixture.h"

namespace {

bool IsOpen(const std::string& name) {
  scenes::PopupManager* host = scenes::PopupManager::instance();
  if (!host) return false;
  for (engine::GameObject* g : host->Stack())
    if (g->name() == name) return true;
  return false;
}

}  // namespace

class ClearResultExtrasTest : public StageFlowTest {
 protected:
  bool WaitOpen(const std::string& name, bool open = true, float seconds = 5) {
    return engine::Driver::RunUntil([&] { return IsOpen(name) == open; }, seconds);
  }
  bool Shows(const std::string& popup, const std::string& text, const char* what = "texts") {
    const engine::Json popups = Dump()["popups"];
    for (const auto& p : popups)
      if (p.value("name", "") == popup)
        for (const auto& t : p[what])
          if (t == text) return true;
    return false;
  }
  void SetPlayer(const engine::Json& values) { Do({{"do", "player_set"}, {"player", values}}); }
  // Stage 2 entered from the world map and won by the hint player; the result's buttons are up.
  void WinStageTwo() {
    Do({{"do", "load"}, {"scene", "MainScene"}});
    Seconds(1);
    scenes::PopupManager* host = scenes::PopupManager::instance();
    ASSERT_NE(host, nullptr);
    host->InputStageNumber(2);
    host->CallLoadingTutorialPop("GameScene", 0);
    Do({{"do", "until"}, {"scene", "GameScene"}, {"timeout", 20}});
    ASSERT_TRUE(WaitOpen("Popup_MissionGuid", true, 10));
    Seconds(1);
    Do({{"do", "tap"}, {"name", "Popup_MissionGuid/GuideTapArea"}});
    ASSERT_TRUE(WaitOpen("Popup_MissionGuid", false));
    Seconds(0.5);
    const engine::Json played = Do({{"do", "play_hints"}, {"moves", 200}});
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
  std::string price;
  const engine::Json products = Dump()["services"]["store"]["products"];
  for (const auto& p : products)
    if (p["id"] == services::Purchaser::ItemProductId(7)) price = p["price"];
  ASSERT_FALSE(price.empty());
  EXPECT_TRUE(Shows("Popup_SavingBox", price));
  int coins = 0;
  for (const auto& line : services::Purchaser::GetInstance()->packageInfo()[8].buyItems)
    if (line.item == board::EUseItem::NONE) coins += line.intValue;
  const int gold = player.Gold();
  Do({{"do", "tap"}, {"name", "Popup_SavingBox/PurchaserButton"}});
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
  for (const Case c : {Case{5, false}, Case{15, true}}) {
    SCOPED_TRACE(c.stagesWithThreeStars);
    engine::Json stars = engine::Json::object();
    for (int stage = 0; stage < c.stagesWithThreeStars; ++stage) stars["Star_Level" + std::to_string(30 + stage)] = 3;
    SetPlayer(stars);
    WinStageTwo();
    const int opened = Chests()["opened"];
    ASSERT_TRUE(Shows("Popup_MissionClear", "StarChestButton", "buttons")) << Dump()["popups"].dump();
    Do({{"do", "tap"}, {"name", "Popup_MissionClear/StarChestButton"}});
    EXPECT_EQ(WaitOpen("Popup_StarChestOpen", true, 2), c.opens);
    EXPECT_EQ(Chests()["opened"].get<int>(), opened + (c.opens ? 1 : 0));
  }
}

TEST_F(ClearResultExtrasTest, OnceTheResultIsLeftTheStarChestNoLongerOpens) {
  engine::Json stars = engine::Json::object();
  for (int stage = 0; stage < 15; ++stage) stars["Star_Level" + std::to_string(30 + stage)] = 3;
  SetPlayer(stars);
  WinStageTwo();
  Do({{"do", "tap"}, {"name", "Popup_MissionClear/GoMainButton"}});
  engine::Driver::Get().ExecuteJson({{"do", "tap"}, {"name", "Popup_MissionClear/StarChestButton"}});
  EXPECT_FALSE(WaitOpen("Popup_StarChestOpen", true, 1));
  EXPECT_EQ(Chests()["opened"], 0);
}
