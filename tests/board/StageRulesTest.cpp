// The stage rules on a bare play scene (stage rules, display, turn machine, no board): stars,
// missions and their flights, the fail offer and continue, the skip, the clear result opened
// once however the skip and the bonus interleave, and the shared values a set-up resets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "board/LogicManager.h"
#include "board/MapSettingLogic.h"
#include "board/ObstacleLogic.h"
#include "board/PopLogic.h"
#include "board/StageManager.h"
#include "board/StageStatus.h"
#include "board/WaitUserInputLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Runtime.h"
#include "foundation/PlayerData.h"
#include "foundation/StageMapData.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraWork.h"
#include "presentation/GameUI.h"
#include "services/FirebaseManager.h"

namespace {

using board::StageManager;
using presentation::GameUI;

class StageRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / ("gq_rules_" + std::to_string(::getpid()))).string();
    fs::create_directories(dir_);
    engine::Runtime::Reset();
    engine::KeyValueStore::SetDefaultPath(dir_ + "/prefs.sqlite");
    StageManager::StageNumber = 7;
    stage_ = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    ui_ = engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
    logic_ = engine::GameObject::Create("LogicManager")->AddComponent<board::LogicManager>();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    std::filesystem::remove_all(dir_);
  }

  // A stage of `moves` moves and, when count > 0, one mission of `count` red pieces.
  void Start(int moves, int count) {
    foundation::StageMapData r;
    r.moveCount = moves;
    r.basicBlocks = {1000000, 1000001};
    r.missions = count > 0 ? std::vector<int>{count * 10000, -1, -1} : std::vector<int>{-1};
    stage_->Init();
    stage_->GameStartFrom(&r);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  std::string State() const {
    const char* n = logic_->GetStateName();
    return n ? n : "";
  }

  std::string dir_;
  StageManager* stage_ = nullptr;
  GameUI* ui_ = nullptr;
  board::LogicManager* logic_ = nullptr;
};

TEST_F(StageRulesTest, StarsLightForEveryThresholdAScoreChangePasses) {
  struct Case {
    std::vector<int> adds;
    int stars;
  };
  // A stage of 20 moves: stars at 4000, 8000 and 12000.
  const std::vector<Case> cases{{{3999}, 0}, {{4000}, 1}, {{9000}, 2}, {{3000, 6000}, 2}, {{12000}, 3}, {{50000}, 3}};
  for (const auto& c : cases) {
    Start(20, 5);
    // A fresh display for each case, so that no star is still lit from the case before.
    ui_ = engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
    stage_->gameUI = ui_;
    for (int a : c.adds) stage_->AddScore(a);
    EXPECT_EQ(stage_->scoreLevel, c.stars) << "after " << stage_->PreScore;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ui_->starOn()[i], i < c.stars) << "star " << i << " at " << stage_->PreScore;
  }
  Start(20, 5);
  EXPECT_EQ(stage_->star1Score, 4000);
  EXPECT_EQ(stage_->star3Score, 12000);
  stage_->AddScore(16000);
  EXPECT_FLOAT_EQ(ui_->scoreBar(), 1.f);
}

TEST_F(StageRulesTest, MissionPiecesCountOnLandingAndOnlyForTheirColour) {
  Start(20, 3);
  stage_->CollectMission(blocks::EID::NORMAL, blocks::EColor::BLUE, {0, 0, 0}, 0);
  EXPECT_EQ(stage_->GetMissions()[0]->count, 3);
  EXPECT_EQ(StageManager::CollectAnimCount, 0);

  stage_->CollectMission(blocks::EID::NORMAL, blocks::EColor::RED, {0, 0, 0}, 0);
  EXPECT_EQ(stage_->GetMissions()[0]->count, 2);
  EXPECT_EQ(StageManager::CollectAnimCount, 1);
  EXPECT_EQ(ui_->missionCounts()[0], 3) << "the panel drops when the piece lands";
  Frames(30);
  EXPECT_EQ(StageManager::CollectAnimCount, 1) << "a plain piece flies a whole second";
  Frames(40);
  EXPECT_EQ(StageManager::CollectAnimCount, 0);
  EXPECT_EQ(ui_->missionCounts()[0], 2);
  EXPECT_TRUE(ui_->missionParticles()[0]);
}

TEST_F(StageRulesTest, OutOfMovesWithMissionsOpenOffersTheContinueAndContinueAddsMoves) {
  CreatePlayerStateObject();
  Start(1, 5);
  stage_->PreMoveCount = 0;
  logic_->ChangeLogicState(new board::LogicStates::WaitUserInputLogic());
  Frames(3);
  EXPECT_EQ(ui_->CountRequests("ShowFailPopup"), 1);
  EXPECT_EQ(ui_->RequestTexts().back(), "ShowFailPopup(0)");
  const auto events = services::FirebaseManager::GetInstance()->TakeEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "Stage_7_Fail"), events.end());

  stage_->ContinueStage();
  EXPECT_EQ(ui_->RequestTexts().back(), "ShowAddMoveCountPopup(0)");
  for (int i = 0; i < 5; ++i) stage_->AddPreMoveCount();
  EXPECT_EQ(stage_->PreMoveCount, 5);
  EXPECT_EQ(ui_->moveCount(), 5);
  stage_->ShowFailPopup();
  EXPECT_EQ(ui_->RequestTexts().back(), "ShowFailPopup(1)") << "the offer hears of the continue taken";
}

TEST_F(StageRulesTest, SkipAddsTwoThousandAMoveLeftOnce) {
  Start(20, 0);
  stage_->PreMoveCount = 4;
  stage_->SkipClearBomb();
  EXPECT_EQ(stage_->PreScore, 8000);
  EXPECT_EQ(stage_->scoreLevel, 2);
  EXPECT_TRUE(stage_->IsSkipOn);
  EXPECT_EQ(stage_->PreMoveCount, 4) << "the moves are spent by the missiles, not by the skip";
  stage_->SkipClearBomb();
  EXPECT_EQ(stage_->PreScore, 8000) << "a skip after the clear result opened is refused";
  EXPECT_EQ(ui_->CountRequests("ShowClearPopup"), 1);
}

// The win of a stage with every mission done, played through the real states with the
// congratulation popup's ceremony, skipping at a given frame (or never).
TEST_F(StageRulesTest, ClearResultOpensOnceHoweverSkipAndBonusInterleave) {
  for (int skipAt : {-1, 0, 1, 3, 8, 20, 40, 200}) {
    SCOPED_TRACE("skip at frame " + std::to_string(skipAt));
    engine::Runtime::Reset();
    SetUp();
    Start(6, 0);
    logic_->ChangeLogicState(new board::LogicStates::WaitUserInputLogic());
    ASSERT_EQ(State(), "VICTORY_BOMB");
    ASSERT_EQ(ui_->CountRequests("ShowVictoryPopup"), 1);
    // The ceremony: back to the idle state, which goes on to the bonus, then the clear pass.
    logic_->ChangeLogicState(new board::LogicStates::WaitUserInputLogic());
    EXPECT_EQ(State(), "BONUS_BOMB");
    if (auto* bm = blocks::BlockManager::GetInstance()) bm->ShowClearBomb();
    for (int f = 0; f < 400; ++f) {
      if (f == skipAt) stage_->SkipClearBomb();
      Frames(1);
    }
    EXPECT_EQ(ui_->CountRequests("ShowClearPopup"), 1);
    EXPECT_EQ(stage_->PreMoveCount, 0) << "every move left became a missile";
    if (skipAt < 0) {
      EXPECT_TRUE(stage_->GameClear);
    }
  }
}

// Only a stage past the one reached moves the map's marker on; a replay of the last stage
// reached, or of an earlier one, leaves it where it is.
TEST_F(StageRulesTest, OnlyAClearPastTheStageReachedCountsAsNewlyCleared) {
  const struct {
    int reached;
    bool newlyCleared;
    int reachedAfter;
  } cases[] = {{6, true, 7}, {7, false, 7}, {9, false, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stage 7 cleared with stage " + std::to_string(c.reached) + " reached");
    engine::Runtime::Reset();
    SetUp();
    CreatePlayerStateObject();
    auto* player = foundation::PlayerData::GetInstance();
    ASSERT_NE(player, nullptr);
    player->SetPresentLevel(c.reached);
    board::StageStatus::isStageClear = false;
    Start(6, 0);
    stage_->ShowClearPopup();
    EXPECT_EQ(board::StageStatus::isStageClear, c.newlyCleared);
    EXPECT_EQ(player->PresentLevel(), c.reachedAfter);
  }
  board::StageStatus::isStageClear = false;
}

TEST_F(StageRulesTest, SetUpResetsWhatAStageLeftMidEffect) {
  StageManager::isAnimOn = true;
  StageManager::CollectAnimCount = 3;
  presentation::AnimationManager::AnimCount = 2;
  presentation::AnimationManager::RainbowCount = 1;
  presentation::AnimationManager::FactionCount = 4;
  presentation::CameraWork::IsMoving = true;
  blocks::BlockManager::FireworkCount = 2;
  board::ObstacleLogic::ObstacleActive = false;
  logic_->Init();
  EXPECT_FALSE(StageManager::isAnimOn);
  EXPECT_EQ(StageManager::CollectAnimCount, 0);
  EXPECT_EQ(presentation::AnimationManager::AnimCount, 0);
  EXPECT_EQ(presentation::AnimationManager::RainbowCount, 0);
  EXPECT_EQ(presentation::AnimationManager::FactionCount, 0);
  EXPECT_FALSE(presentation::CameraWork::IsMoving);
  EXPECT_EQ(blocks::BlockManager::FireworkCount, 0);
  EXPECT_TRUE(board::ObstacleLogic::ObstacleActive);
  EXPECT_EQ(State(), "MAPSETTING");
  const auto events = services::FirebaseManager::GetInstance()->TakeEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "Stage_7_Start"), events.end());
}

}  // namespace
