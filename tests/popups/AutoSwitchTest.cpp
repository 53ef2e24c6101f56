// The play scene's auto switch: a tap turns the auto-play test on, the stage plays itself to its
// end, steps the play counter and loads the same stage again with the switch still on; a second
// tap turns it off. And the counter's step
// with the stage lists it may meet.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/EditorAutoModeControll.h"
#include "engine/core/Scene.h"
#include "tests/popups/StageFlowFixture.h"

namespace {

using editor::EditorAutoModeControll;

// A test build: its options, with "isAPK" on, are read before the shipped ones.
class AutoSwitchTest : public StageFlowTest {
 protected:
  void Adjust(AppOptions& o) override {
    const std::string options = dir_ + "/test-build";
    std::filesystem::create_directories(options);
    std::ifstream in(o.assetsDir + "/build_config.json");
    engine::Json config = engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    config["isAPK"] = true;
    std::ofstream(options + "/build_config.json") << config.dump();
    o.moreAssetsDirs.insert(o.moreAssetsDirs.begin(), o.assetsDir);
    o.assetsDir = options;
  }
  void TearDown() override {
    EditorAutoModeControll::_isAutoMode = false;
    EditorAutoModeControll::NowCount = 0;
    EditorAutoModeControll::TestStageList.clear();
    StageFlowTest::TearDown();
  }
};

TEST_F(AutoSwitchTest, ATapPlaysTheStageToItsEndAndLoadsItAgainWithTheSwitchOn) {
  EditorAutoModeControll::TestStageList = {4, 5};  // the switch's scene start empties it
  LoadStage(1);
  Seconds(1);
  EXPECT_TRUE(EditorAutoModeControll::TestStageList.empty());
  engine::GameObject* canvas = engine::GameObject::Find("AutoSwitchCanvas");
  ASSERT_NE(canvas, nullptr);
  engine::GameObject* label = canvas->FindChild("Text", false);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->activeSelf());
  Do({{"do", "tap"}, {"name", "AutoSwitch"}});
  EXPECT_TRUE(EditorAutoModeControll::_isAutoMode);
  EXPECT_TRUE(label->activeSelf());
  Do({{"do", "tap"}, {"name", "AutoSwitch"}});
  EXPECT_FALSE(EditorAutoModeControll::_isAutoMode);
  EXPECT_FALSE(label->activeSelf());

  Do({{"do", "tap"}, {"name", "AutoSwitch"}});
  for (int i = 0; i < 240 && EditorAutoModeControll::NowCount == 0; ++i) Seconds(1);
  ASSERT_EQ(EditorAutoModeControll::NowCount, 1) << "the play ended and the counter stepped";
  // Through the loading curtain and the progress scene, back into the play scene.
  for (int i = 0; i < 60 && Dump()["scene"] == "GameScene"; ++i) Seconds(0.25);
  for (int i = 0; i < 60 && Dump()["scene"] != "GameScene"; ++i) Seconds(0.5);
  Seconds(1);
  EXPECT_EQ(Dump()["scene"], "GameScene");
  EXPECT_EQ(board::StageManager::StageNumber, 1) << "the same stage again";
  canvas = engine::GameObject::Find("AutoSwitchCanvas");
  ASSERT_NE(canvas, nullptr);
  label = canvas->FindChild("Text", false);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->activeSelf()) << "the label says the test goes on";
  EXPECT_TRUE(EditorAutoModeControll::_isAutoMode);
}

TEST_F(StageFlowTest, APlayersBuildHasNoAutoSwitchInThePlayScene) {
  LoadStage(1);
  Seconds(1);
  EXPECT_EQ(engine::GameObject::Find("AutoSwitchCanvas"), nullptr);
}

TEST(AutoPlayAdvanceTest, TheCounterStepsThenTheStageListChoosesTheNextStage) {
  struct Case {
    const char* what;
    int nowCount;
    std::vector<int> list;
    int stage;
    std::string scene;
    int nowAfter, stageAfter;
    size_t listAfter;
  };
  const Case cases[] = {
      {"counter below the plays", 3, {}, 7, "GameScene", 4, 7, 0},
      {"counter at the plays, no list: the same stage", 9, {}, 7, "GameScene", 0, 7, 0},
      {"one entry: the next stage", 9, {7}, 7, "GameScene", 0, 8, 1},
      {"the next entry", 9, {7, 12, 20}, 7, "GameScene", 0, 12, 3},
      {"the last entry ends the test", 9, {7, 12}, 12, "MainScene", 0, 12, 0},
      {"a stage not in the list stays", 9, {3, 4}, 7, "GameScene", 0, 7, 2},
  };
  for (const Case& c : cases) {
    EditorAutoModeControll::NowCount = c.nowCount;
    EditorAutoModeControll::TestStageList = c.list;
    board::StageManager::StageNumber = c.stage;
    EXPECT_EQ(board::StageManager::AutoPlayAdvance(), c.scene) << c.what;
    EXPECT_EQ(EditorAutoModeControll::NowCount, c.nowAfter) << c.what;
    EXPECT_EQ(board::StageManager::StageNumber, c.stageAfter) << c.what;
    EXPECT_EQ(EditorAutoModeControll::TestStageList.size(), c.listAfter) << c.what;
  }
  EditorAutoModeControll::NowCount = 0;
  EditorAutoModeControll::TestStageList.clear();
  board::StageManager::StageNumber = 0;
}

}  // namespace
