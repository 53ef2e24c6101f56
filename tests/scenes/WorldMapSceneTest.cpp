// The world map in the main scene as the game runs it: booted on a fresh profile, a tap on a
// locked stage starts nothing and a tap on the current one reaches the play scene through the
// loading curtain; a return from a newly cleared stage walks the marker on; the stage to play
// next opens in view clear of the scene's other buttons, and the open navigator covers none of
// them.
#include "ScenesFixture.h"

#include <algorithm>

#include "board/StageStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "foundation/TimeChecker.h"
#include "services/FirebaseManager.h"
#include "scenes/DynamicWorldMap.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupLoadingTutorial.h"
#include "scenes/StageButton.h"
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
  // No opening popup is due today, so nothing covers the map once the intro has gone.
  void NothingDueToday() {
    foundation::PlayerData& player = *foundation::PlayerData::GetInstance();
    const engine::DateTime now = engine::Clock::Now();
    player.SetDailyYear(now.year);
    player.SetDailyMonth(now.month);
    player.SetDailyDay(now.day);
    player.SetLimited_Shown_Date_MainScene(foundation::TimeChecker::DateText(now));
    engine::Device::SetNetworkReachable(false);
  }
  static engine::Rect ScreenRectOf(engine::GameObject& g) { return engine::ui::EnsureRect(g).ScreenRect(); }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  // The whole button is on screen and a press anywhere on it reaches it, not what lies over it.
  static bool Clear(engine::GameObject& button) {
    const engine::Rect r = ScreenRectOf(button);
    for (float fx : {0.03f, 0.5f, 0.97f})
      for (float fy : {0.03f, 0.5f, 0.97f}) {
        const engine::Vec2 p{r.x + r.width * fx, r.y + r.height * fy};
        if (p.x < 0 || p.y < 0 || p.x > engine::Device::ScreenWidth() || p.y > engine::Device::ScreenHeight()) return false;
        engine::GameObject* top = engine::ui::EventSystem::RaycastTop(p);
        if (!top || (top != &button && !top->transform().IsChildOf(&button.transform()))) return false;
      }
    return true;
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

// The map opens on the current stage, centred where it can be, held at the foot of the map
// where it cannot; the side columns of buttons never scroll. The stage to play next must then be
// whole on screen and take a press anywhere on it, on every lane of the path.
TEST_F(WorldMapSceneTest, TheCurrentStageOpensInViewAndUncovered) {
  NothingDueToday();
  EnterMainScene();
  scenes::DynamicWorldMap* map = scenes::DynamicWorldMap::Find();
  ASSERT_NE(map, nullptr);
  for (int present = 0; present < 40; ++present) {
    foundation::PlayerData::GetInstance()->SetPresentLevel(present);
    map->LoadData();
    Frames(1);
    bool found = false;
    for (scenes::StageButton* b : map->LoadedButtons())
      if (b->_getStageNum() == present + 1) {
        found = true;
        EXPECT_TRUE(Clear(b->gameObject())) << "stage " << present + 1 << " opens cut off or covered";
      }
    EXPECT_TRUE(found) << "stage " << present + 1;
  }
}

TEST_F(WorldMapSceneTest, TheOpenNavigatorLeavesTheSideButtonsUncovered) {
  NothingDueToday();
  EnterMainScene();
  Do({{"do", "tap"}, {"name", "NavigatorButton"}});
  Frames(30);
  ASSERT_TRUE(Map()["navigatorOpen"]);
  engine::GameObject* panel = engine::GameObject::Find("NavigatorPanel");
  engine::GameObject* safe = engine::GameObject::Find("SafeArea");
  ASSERT_TRUE(panel && safe);
  const engine::Rect open = ScreenRectOf(*panel);
  int buttons = 0;
  engine::Runtime::Get().ForEachObject([&](engine::GameObject& g) {
    if (!g.activeInHierarchy() || !g.GetComponent<engine::ui::Button>() || !g.transform().IsChildOf(&safe->transform())) return;
    if (g.transform().IsChildOf(&panel->transform())) return;  // the navigator's own entries
    ++buttons;
    EXPECT_FALSE(Overlap(open, ScreenRectOf(g))) << g.name() << " lies under the open navigator";
  });
  EXPECT_GE(buttons, 8) << "the ticket, the chest, the saving box and the event buttons";
}

}  // namespace
