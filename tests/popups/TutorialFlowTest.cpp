// The practice tutorial inside the scene flow: stage 1 entered right after the boot starts its
// tutorial half a second after the curtain opens instead of the mission guide, and the back key
// ends a running tutorial (and opens nothing else).
#include <string>

#include "StageFlowFixture.h"
#include "blocks/BlockManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "scenes/LoadingImageManager.h"
#include "scenes/PopupLoadingTutorial.h"
#include "scenes/PopupManager.h"
#include "tests/presentation/GravityArrowCheck.h"

namespace {

using engine::Driver;
using engine::Json;

class TutorialFlowTest : public StageFlowTest {
 protected:
  Json Practice() { return Dump()["practice"]; }
  bool Active() {
    Json p = Practice();
    return p.is_object() && p["active"].get<bool>();
  }
  std::string Scene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
};

TEST_F(TutorialFlowTest, StageOneRightAfterTheBootStartsItsTutorialInsteadOfTheMissionGuide) {
  scenes::LoadingImageManager::_isGameStart = true;
  engine::SceneManager::LoadScene("MainScene");
  Do({{"do", "frames"}, {"n", 2}});
  scenes::PopupManager* host = scenes::PopupManager::instance();
  ASSERT_NE(host, nullptr);
  host->InputStageNumber(1);
  host->CallLoadingTutorialPop("GameScene", 0);
  // Until the curtain opening the stage has started its fade, no tutorial runs.
  ASSERT_TRUE(Driver::RunUntil(
      [this] { return Scene() == "GameScene" && engine::Runtime::Get().FindObjectOfType<scenes::PopupLoadingTutorial>(); },
      10.f));
  EXPECT_FALSE(Active());
  Seconds(0.3);
  EXPECT_FALSE(Active()) << "the tutorial did not wait half a second";
  ASSERT_TRUE(Driver::RunUntil([this] { return Active(); }, 5.f)) << Practice().dump();
  Seconds(2.0);
  Json d = Dump();
  for (const Json& p : d["popups"]) EXPECT_NE(p.value("name", std::string()), "Popup_MissionGuid") << d["popups"].dump();
  EXPECT_EQ(d["practice"]["chapter"], 0);
  scenes::LoadingImageManager::_isGameStart = false;
}

TEST_F(TutorialFlowTest, TheBackKeyEndsARunningTutorialAndOpensNothing) {
  LoadStage(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 20}});
  Seconds(1.0);
  for (int i = 0; i < 4 && !Dump()["popups"].empty(); ++i) {
    Do({{"do", "key"}, {"key", "back"}});
    Seconds(0.6);
  }
  board::StageManager::GetInstance()->TutorialStart();
  ASSERT_TRUE(Active());
  Seconds(0.6);
  Do({{"do", "key"}, {"key", "back"}});
  Json d = Dump();
  EXPECT_FALSE(d["practice"]["active"].get<bool>());
  EXPECT_FALSE(d["practice"]["dim"].get<bool>());
  EXPECT_TRUE(d["popups"].empty()) << d["popups"].dump();
  EXPECT_TRUE(board::StageManager::GetInstance()->IsSwapAbleInTuto({0, 0}, board::EDirection::UP));
}

// The idle board's gravity trail also runs under the first tutorial: it passes under the dimmed
// pieces and is gone a moment later, while the tutorial still holds the board.
TEST_F(TutorialFlowTest, GravityArrowsUnderTheFirstTutorialLieUnderThePiecesAndFade) {
  LoadStage(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 20}});
  for (int i = 0; i < 4 && !Dump()["popups"].empty(); ++i) {
    Do({{"do", "key"}, {"key", "back"}});
    Seconds(0.6);
  }
  board::StageManager::GetInstance()->TutorialStart();
  ASSERT_TRUE(Active());
  int seen = 0;
  for (int i = 0; i < 9 * 60 && seen == 0; ++i) {
    Do({{"do", "frames"}, {"n", 1}});
    seen += CheckGravityArrows();
  }
  ASSERT_GT(seen, 0) << "the idle board shows its trail every 7 s";
  for (int i = 0; i < 30; ++i) {
    Do({{"do", "frames"}, {"n", 1}});
    CheckGravityArrows();
  }
  Seconds(2.5);
  EXPECT_EQ(CheckGravityArrows(), 0) << "every arrow has faded and gone";
  EXPECT_TRUE(Active());
}

}  // namespace
