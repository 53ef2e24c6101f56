// The world map in the main scene as the game runs it: booted on a fresh profile, a tap on a
// locked stage starts nothing and a tap on the current one reaches the play scene through the
// loading curtain; a return from a newly cleared stage walks the marker on.
#include "ScenesFixture.h"

#include <algorithm>

#include "board/StageStatus.h"
#include "foundation/PlayerData.h"
#include "foundation/TimeChecker.h"
#include "services/FirebaseManager.h"
#include "scenes/DynamicWorldMap.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupLoadingTutorial.h"
#include "scenes/WorldMapDriver.h"

namespace {

class WorldMapSceneTest : public ScenesTest {
 protected:
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  engine::Json Map() { return scenes::DumpWorldMap(); }
  engine::Json Button(int stage) {
    const engine::Json map = Map();
    for (const engine::Json& b : map["buttons"])
      if (b["stage"] == stage) return b;
    return nullptr;
  }
  // The main scene with its intro gone, so the map takes taps.
  void EnterMainScene() {
    engine::SceneManager::LoadScene("MainScene");
    ASSERT_TRUE(FramesUntil([] {
      engine::GameObject* intro = engine::GameObject::Find("Intro");
      return engine::SceneManager::GetActiveScene() && engine::SceneManager::GetActiveScene()->name() == "MainScene" &&
             !intro;
    }, 900));
  }
};

TEST_F(WorldMapSceneTest, BootedFreshTheMapStartsOnlyStageOneThroughTheCurtain) {
  // The limited offer was shown today, so it does not cover the map.
  foundation::PlayerData::GetInstance()->SetLimited_Shown_Date_MainScene(
      foundation::TimeChecker::DateText(engine::Clock::Now()));
  engine::SceneManager::LoadScene("LoadDummy");
  ASSERT_TRUE(FramesUntil([this] { return Scene() == "MainScene" && !engine::GameObject::Find("Intro"); }, 1800));
  // A first day opens the weekly bonus over the map; it closes by itself.
  ASSERT_TRUE(FramesUntil([] {
    auto* chain = scenes::OpeningPopupManager::instance();
    return chain && chain->Step() == 4 && !engine::GameObject::Find("Popup_WeeklyBonus");
  }, 900));
  EXPECT_EQ(Button(1)["state"], "current");
  EXPECT_EQ(Button(2)["state"], "locked");
  Do({{"do", "tap"}, {"name", "Stage_2"}});
  Frames(120);
  EXPECT_EQ(Scene(), "MainScene") << "a locked stage starts nothing";
  Do({{"do", "tap"}, {"name", "Stage_1"}});
  bool curtain = false;
  ASSERT_TRUE(FramesUntil([&] {
    curtain = curtain || engine::GameObject::Find(scenes::PopupLoadingTutorial::kField) != nullptr;
    return Scene() == "GameScene";
  }, 900));
  EXPECT_TRUE(curtain) << "the change goes behind the loading curtain";
  EXPECT_EQ(board::StageManager::StageNumber, 1);
  const auto& events = services::FirebaseManager::GetInstance()->PeekEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "Play_button"), events.end());
}

TEST_F(WorldMapSceneTest, ReturningFromANewClearTheMarkerFliesToTheNextStage) {
  foundation::PlayerData& player = *foundation::PlayerData::GetInstance();
  player.SetPresentLevel(5);
  for (auto [stage, stars] : std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 1}, {4, 3}, {5, 2}})
    player.SetLevelStartCount(stage, stars);
  board::StageStatus::isStageClear = true;
  engine::SceneManager::LoadScene("MainScene");
  ASSERT_TRUE(FramesUntil([this] { return Scene() == "MainScene" && scenes::DynamicWorldMap::Find(); }, 60));
  Frames(2);
  EXPECT_FALSE(board::StageStatus::isStageClear) << "read and lowered";
  EXPECT_TRUE(Map()["marker"]["moving"]);
  Frames(92);
  const engine::Json map = Map();
  EXPECT_FALSE(map["marker"]["moving"]) << "landed within 1.5 s";
  EXPECT_EQ(map["marker"]["stage"], 6);
  EXPECT_EQ(map["themes"][0]["stars"], 11);
  EXPECT_EQ(Button(6)["state"], "current");
  EXPECT_EQ(Button(7)["state"], "locked");
}

}  // namespace
