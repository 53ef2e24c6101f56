// The in-stage display as the player reads it, through the driver's "ui_stage" section.
#include "PresentationFixture.h"
#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "foundation/DataContainer.h"
#include "foundation/SoundManager.h"
#include "presentation/GameUI.h"

namespace {

class StageDisplayTest : public PresentationTest {
 protected:
  presentation::GameUI* Ui() { return engine::Runtime::Get().FindObjectOfType<presentation::GameUI>(); }
  engine::Json Shown() {
    Frames(1);
    return Dump()["ui_stage"];
  }
};

TEST_F(StageDisplayTest, ShowsTheStageAsItStarts) {
  Load(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  engine::Json ui = Shown();
  const auto* rec = foundation::DataContainer::GetInstance()->GetMapDataOrNULL(1);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(ui["stage"], "STAGE 1");
  EXPECT_EQ(ui["moves"], std::to_string(rec->moveCount));
  EXPECT_EQ(ui["score"], "0");
  EXPECT_EQ(ui["missions"], engine::Json::array({std::to_string(rec->Missions().at(0).count)}));
  EXPECT_EQ(ui["items"], engine::Json::array({"3", "3", "3", "3"}));
  EXPECT_EQ(ui["stars"], engine::Json::array({false, false, false}));
}

TEST_F(StageDisplayTest, BoosterCountsOfNoneShowAPlus) {
  Load(1);
  Frames(2);
  struct Case {
    int counts[4];
    const char* shown[4];
  } cases[] = {{{0, 2, 0, 5}, {"+", "2", "+", "5"}}, {{1, 0, 10, 0}, {"1", "+", "10", "+"}}};
  for (const auto& c : cases) {
    Ui()->SetItemCount(c.counts[0], c.counts[1], c.counts[2], c.counts[3]);
    engine::Json items = Shown()["items"];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[static_cast<size_t>(i)], c.shown[i]) << i;
  }
}

TEST_F(StageDisplayTest, AFinishedMissionShowsItsCheckInsteadOfZero) {
  Load(1);
  Frames(2);
  Ui()->SetMissionCount(0, 1);
  EXPECT_EQ(Shown()["missions"], engine::Json::array({"1"}));
  Ui()->SetMissionCount(0, 0);
  EXPECT_EQ(Shown()["missions"], engine::Json::array({"done"}));
  // A new picture for the slot brings its count back.
  Ui()->SetMissionImage(0, "mission.NORMAL.RED");
  Ui()->SetMissionCount(0, 4);
  EXPECT_EQ(Shown()["missions"], engine::Json::array({"4"}));
}

TEST_F(StageDisplayTest, AClearedTestPlayHidesMovesScoreAndMissions) {
  Load(1);
  Frames(2);
  Ui()->SetActiceFalse();
  engine::Json ui = Shown();
  EXPECT_EQ(ui["moves"], "");
  EXPECT_EQ(ui["score"], "");
  EXPECT_TRUE(ui["missions"].empty());
  EXPECT_EQ(ui["stage"], "STAGE 1");
}

TEST_F(StageDisplayTest, AStarReachedLightsWithASparkleAndItsSound) {
  Load(1);
  Frames(2);
  auto* sm = foundation::SoundManager::GetInstance();
  ASSERT_NE(sm, nullptr);
  sm->TakePlayedClips();
  Ui()->StarOn(1);
  Ui()->StarOn(5);  // no such star
  EXPECT_EQ(Shown()["stars"], engine::Json::array({false, true, false}));
  auto played = sm->TakePlayedClips();
  EXPECT_EQ(std::count(played.begin(), played.end(), "GetStarInPlay"), 1);
  EXPECT_NE(engine::GameObject::Find("Sparkle"), nullptr);
  Frames(40);
  EXPECT_EQ(engine::GameObject::Find("Sparkle"), nullptr);
}

TEST_F(StageDisplayTest, FlightsLandOnTheMissionSlotAsSeen) {
  Load(1);
  Frames(3);
  auto* ui = Ui();
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The slot sits in the top band of the screen, above the board.
  const engine::Vec3 screen = cam->WorldToScreenPoint(ui->GetMissionTransform(0));
  EXPECT_GT(screen.y, 1280 * 0.8f);
  EXPECT_GT(screen.x, 0);
  EXPECT_LT(screen.x, 720);
}

}  // namespace
