// One swap through the whole turn, as a player makes it: the play scene loaded through the
// scripted driver, a drag on a piece, and the turn states, moves, score and popups read back.
// Boards 9501 and 9502 are closed (no refill) with one line of three reds to make; 9503 to 9508
// hold one shape a swap completes; 9509 is laid without a move, 9511 runs out of moves after its
// only swap, and 9510 can never have one; 9602
// and 9604 carry specials.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/TestProfile.h"
#include "blocks/BlockManager.h"
#include "blocks/EDepth.h"
#include "board/BoardDriver.h"
#include "board/GameScene.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "board/ObstacleDriver.h"
#include "board/ObstacleLogic.h"
#include "board/StageManager.h"
#include "board/TurnDriver.h"
#include "board/WaitUserInputLogic.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "foundation/GameDataObject.h"
#include "foundation/PlayerData.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraWork.h"

using engine::Json;

namespace {

class TurnDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile_.Open("gq_turn_driver", 5);
    RegisterGameScene();
    RegisterBoardDriver();
    RegisterTurnDriver();
    RegisterObstacleDriver();
    CreatePlayerStateObject();
    foundation::CreateGameDataObject();
  }
  void TearDown() override {
    profile_.Close();
  }

  engine::Json Do(const engine::Json& cmd) { return TestProfile::Do(cmd); }
  Json Dump() { return Do({{"do", "dump"}}); }
  void Idle() { Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 20}}); }
  Json Load(int stage) {
    Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", stage}});
    Idle();
    return Dump();
  }
  static std::string State() {
    auto* logic = board::LogicManager::GetInstance();
    const char* name = logic ? logic->GetStateName() : nullptr;
    return name ? name : "";
  }
  // The states the turn passes through, frame by frame, until it rests again (repeats folded).
  std::vector<std::string> RunTurn(int maxFrames = 1200) {
    std::vector<std::string> seen{State()};
    for (int f = 0; f < maxFrames; ++f) {
      engine::Runtime::Get().Step();
      if (State() != seen.back()) seen.push_back(State());
      if (seen.size() > 1 && State() == "WAITUSERINPUT" && f > 2) break;
    }
    return seen;
  }
  static std::string ColorAt(const Json& dump, int x, int y) {
    for (const auto& c : dump["board"]["cells"])
      if (c["x"] == x && c["y"] == y)
        for (const auto& b : c["blocks"])
          if (b["depth"] == static_cast<int>(blocks::EDepth::NORMAL)) return b["color"].get<std::string>();
    return "";
  }
  static bool Contains(const Json& list, const std::string& text) {
    for (const auto& t : list)
      if (t.is_string() && t.get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }
  // The first special that stands on a cell, frame by frame, where it was made (the closed board
  // may drop it further afterwards).
  struct Made {
    std::string id;
    int x = -1, y = -1;
  };
  static Made FirstSpecial(int maxFrames = 300) {
    for (int f = 0; f < maxFrames; ++f) {
      engine::Runtime::Get().Step();
      for (auto* b : blocks::BlockManager::GetInstance()->Blocks()) {
        const blocks::EID id = b->ID();
        using blocks::EID;
        const bool special = id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::RHOMBUS || id == EID::X ||
                             id == EID::COLOR_BOMB;
        if (!b->GetTile() || !special) continue;
        return {std::string(blocks::ToString(id)), b->GetTile()->Matrix().x, b->GetTile()->Matrix().y};
      }
    }
    return {};
  }
  TestProfile profile_;
};

TEST_F(TurnDriverTest, ThreeRedsScoreOneFiftyCostOneMoveAndRunTheWholeTurn) {
  Json d = Load(9501);
  ASSERT_EQ(d["moves"], 10);
  ASSERT_EQ(ColorAt(d, 0, 0), "RED");
  const int score = d["score"].get<int>();
  Do({{"do", "swap"}, {"x", 2}, {"y", 1}, {"dir", "UP"}});
  const std::vector<std::string> states = RunTurn();
  // The order of the visit: the swap accepted, the pop, the special step, gravity, the obstacle
  // phase, the idle board again.
  const std::vector<std::string> want{"POP", "ITEM_CREATE", "DROP", "OBSTACLE", "WAITUSERINPUT"};
  size_t next = 0;
  for (const auto& s : states)
    if (next < want.size() && s == want[next]) ++next;
  EXPECT_EQ(next, want.size()) << Json(states).dump();
  d = Dump();
  EXPECT_EQ(d["moves"], 9);
  EXPECT_EQ(d["score"].get<int>() - score, 150);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(ColorAt(d, x, 0), "") << "red at (" << x << ",0) popped";
  EXPECT_EQ(d["missions"][0]["id"], "NORMAL");
  EXPECT_EQ(d["missions"][0]["color"], "BLUE");
}

TEST_F(TurnDriverTest, ASwapThatMatchesNothingIsSwappedBackForFree) {
  Json before = Load(9501);
  Do({{"do", "swap"}, {"x", 5}, {"y", 5}, {"dir", "RIGHT"}});
  Do({{"do", "frames"}, {"n", 60}});
  Json after = Dump();
  EXPECT_EQ(after["moves"], 10);
  EXPECT_EQ(after["score"], before["score"]);
  EXPECT_EQ(after["state"], "WAITUSERINPUT");
  EXPECT_EQ(ColorAt(after, 5, 5), ColorAt(before, 5, 5));
  EXPECT_EQ(ColorAt(after, 6, 5), ColorAt(before, 6, 5));
}

TEST_F(TurnDriverTest, TheLastMoveWithMissionsOpenAsksForTheContinueOffer) {
  Load(9502);
  Do({{"do", "swap"}, {"x", 2}, {"y", 1}, {"dir", "UP"}});
  RunTurn();
  Do({{"do", "frames"}, {"n", 120}});
  Json d = Dump();
  EXPECT_EQ(d["moves"], 0);
  EXPECT_TRUE(Contains(d["requests"], "ShowFailPopup")) << d["requests"].dump();
}

TEST_F(TurnDriverTest, SwappingTheColourBombSpendsOneMove) {
  Json d = Load(9602);
  const int moves = d["moves"].get<int>();
  Do({{"do", "swap"}, {"x", 3}, {"y", 4}, {"dir", "RIGHT"}});
  Do({{"do", "frames"}, {"n", 3}});
  Idle();
  EXPECT_EQ(Dump()["moves"], moves - 1);
}

TEST_F(TurnDriverTest, AWinWithFiveMovesLeftTurnsThemIntoLineSpecialsWorth1500Each) {
  Json d = Load(9604);
  ASSERT_EQ(d["moves"], 6);
  Do({{"do", "swap"}, {"x", 3}, {"y", 4}, {"dir", "RIGHT"}});
  Do({{"do", "until"}, {"state", "VICTORY_BOMB"}, {"timeout", 30}});
  auto* stage = board::StageManager::GetInstance();
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->PreMoveCount, 5);
  const int before = stage->PreScore;
  // The congratulation popup's ceremony, which the headless scene has no popup for.
  board::LogicManager::Request(new board::LogicStates::WaitUserInputLogic());
  ASSERT_EQ(State(), "BONUS_BOMB");
  // Every missile has landed and set its special; the stage-clear pass has not begun.
  for (int f = 0; f < 600 && !(stage->BonusBombSettingEnd && blocks::BlockManager::FireworkCount == 0); ++f)
    engine::Runtime::Get().Step();
  ASSERT_TRUE(stage->BonusBombSettingEnd);
  EXPECT_EQ(stage->PreScore - before, 5 * 1500);
  int lines = 0;
  for (auto* b : blocks::BlockManager::GetInstance()->Blocks())
    if (b->GetTile() && (b->ID() == blocks::EID::HORIZONTAL || b->ID() == blocks::EID::VERTICAL)) ++lines;
  EXPECT_GE(lines, 5);
}

struct ShapeCase {
  int stage;
  int x, y;
  const char* dir;
  const char* special;  // "" for none
  int atX, atY;
  int keptX = -1, keptY = -1;  // a piece of the shape that no entry takes, still there after the turn
};

// Where the player swapped a plain piece into the shape, the special stands there; the plus comes
// from a fall after the swap's match, so the classifier's centre stands.
TEST_F(TurnDriverTest, EachShapeMakesItsSpecialInItsCell) {
  const ShapeCase cases[] = {
      {9503, 4, 5, "UP", "VERTICAL", 4, 4},       // four in a row
      {9504, 5, 4, "LEFT", "HORIZONTAL", 4, 4},   // four in a column
      {9505, 4, 5, "UP", "COLOR_BOMB", 4, 4},     // five in a row
      {9506, 2, 5, "UP", "RHOMBUS", 2, 4},        // L, completed at its corner
      {9507, 3, 1, "DOWN", "X", 3, 2},            // T, completed at its crossing
      {9508, 3, 4, "RIGHT", "RHOMBUS", 4, 4},     // plus, closed by a fall
      {9512, 4, 5, "UP", "", -1, -1, 4, 3},       // three and one beside an end: the three pop
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    SetUp();
    const int moves = Load(c.stage)["moves"].get<int>();
    Do({{"do", "swap"}, {"x", c.x}, {"y", c.y}, {"dir", c.dir}});
    const Made made = FirstSpecial();
    EXPECT_EQ(made.id, c.special);
    EXPECT_EQ(made.x, c.atX);
    EXPECT_EQ(made.y, c.atY);
    Idle();
    const Json d = Dump();
    EXPECT_EQ(d["moves"], moves - 1);
    if (c.keptX >= 0) EXPECT_EQ(ColorAt(d, c.keptX, c.keptY), "PURPLE");
    TearDown();
  }
}

TEST_F(TurnDriverTest, ABoardLaidWithoutAMoveIsDealtAgainBeforePlay) {
  const Json file = engine::ParseJson(engine::Resources::LoadText("MapData/9509").value_or(""));
  ASSERT_TRUE(file.is_object());
  Json d = Load(9509);
  EXPECT_EQ(d["state"], "WAITUSERINPUT");
  ASSERT_TRUE(blocks::BlockManager::GetInstance()->HintCheck().has_value());
  // The deal moved pieces: some cell no longer holds the colour the file gave it.
  int moved = 0;
  for (size_t i = 0; i < file["object_XY"].size(); ++i) {
    const int xy = file["object_XY"][i].get<int>();
    const int colour = file["object_ColorHp"][i].get<int>() / 100;
    if (ColorAt(d, xy / 100, xy % 100) != blocks::ToString(static_cast<blocks::EColor>(colour))) ++moved;
  }
  EXPECT_GT(moved, 0);
  // The opening deal is silent; the shuffle message is for a board that runs out in play.
  EXPECT_FALSE(Contains(d["requests"], "ShowShufflePopup")) << d["requests"].dump();
}

TEST_F(TurnDriverTest, ABoardThatRunsOutOfMovesInPlayIsShuffledWithItsMessage) {
  Json before = Load(9511);
  ASSERT_FALSE(Contains(before["requests"], "ShowShufflePopup"));
  Do({{"do", "swap"}, {"x", 2}, {"y", 5}, {"dir", "RIGHT"}});
  Do({{"do", "frames"}, {"n", 5}});
  Idle();
  // The shuffle takes a little under a second and a half; the idle board waits it out.
  Do({{"do", "frames"}, {"n", 120}});
  Json d = Dump();
  EXPECT_EQ(d["state"], "WAITUSERINPUT");
  EXPECT_EQ(d["moves"], 9);
  EXPECT_TRUE(Contains(d["requests"], "ShowShufflePopup")) << d["requests"].dump();
  EXPECT_FALSE(Contains(d["requests"], "ShowMissionFail")) << d["requests"].dump();
  EXPECT_TRUE(blocks::BlockManager::GetInstance()->HintCheck().has_value());
  int moved = 0;
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 3; ++y) moved += ColorAt(d, x, y) != ColorAt(before, x, y) ? 1 : 0;
  EXPECT_GT(moved, 0);
}

TEST_F(TurnDriverTest, AShuffleThatFindsNoMoveIn1002DealsEndsInMissionFail) {
  Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", 9510}});
  Do({{"do", "frames"}, {"n", 120}});
  const Json d = Dump();
  EXPECT_TRUE(Contains(d["requests"], "ShowShufflePopup")) << d["requests"].dump();
  EXPECT_TRUE(Contains(d["requests"], "ShowMissionFail")) << d["requests"].dump();
  EXPECT_FALSE(blocks::BlockManager::GetInstance()->HintCheck().has_value());
}

// The counters and flags that outlive the play scene must not carry a stage left mid-effect into
// the next one, or its turn would wait for ever on a flight or a camera move that no longer exists.
TEST_F(TurnDriverTest, AStageLeftMidEffectHoldsNothingOfTheNext) {
  using presentation::AnimationManager;
  Load(9505);
  Do({{"do", "swap"}, {"x", 4}, {"y", 5}, {"dir", "UP"}});
  Do({{"do", "frames"}, {"n", 4}});
  ASSERT_NE(State(), "WAITUSERINPUT");
  // What effects in the air would leave behind at the scene change.
  board::StageManager::isAnimOn = true;
  board::StageManager::CollectAnimCount = 3;
  AnimationManager::AnimCount = 2;
  AnimationManager::RainbowCount = 1;
  AnimationManager::FactionCount = 1;
  presentation::CameraWork::IsMoving = true;
  blocks::BlockManager::FireworkCount = 2;
  board::ObstacleLogic::ObstacleActive = false;
  Json d = Load(9501);
  EXPECT_EQ(d["state"], "WAITUSERINPUT");
  EXPECT_FALSE(board::StageManager::isAnimOn);
  EXPECT_EQ(board::StageManager::CollectAnimCount, 0);
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  EXPECT_EQ(AnimationManager::FactionCount, 0);
  EXPECT_FALSE(presentation::CameraWork::IsMoving);
  EXPECT_EQ(blocks::BlockManager::FireworkCount, 0);
  ASSERT_EQ(d["moves"], 10);
  Do({{"do", "swap"}, {"x", 2}, {"y", 1}, {"dir", "UP"}});
  RunTurn();
  d = Dump();
  EXPECT_EQ(d["state"], "WAITUSERINPUT");
  EXPECT_EQ(d["moves"], 9);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(ColorAt(d, x, 0), "") << "red at (" << x << ",0) popped";
  // The swap's obstacle phase ran for this stage's move.
  EXPECT_TRUE(board::ObstacleLogic::ObstacleActive);
}

}  // namespace
