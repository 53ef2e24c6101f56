// Obstacle hits and the obstacle phase on boards written here.
#include <functional>
#include <map>
#include <vector>

#include "blocks/ObBombCreator.h"
#include "blocks/ObConnection.h"
#include "blocks/SideBigObject.h"
#include "board/ObstacleLogic.h"
#include "tests/blocks/ObstacleFixture.h"

using blocks::EColor;
using blocks::EDepth;
using blocks::EID;
using board::EDirection;
using presentation::AnimationManager;

namespace {
int Id(EID id) { return static_cast<int>(id); }
}  // namespace

TEST_F(ObstacleTest, TwoHitBoxTakesOneHitPerPopStep) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::BOX), 0, 6, 2);
  Build(r);
  blocks::GameBlock* box = At(4, 4);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->ID(), EID::BOX);
  // Beside a match and on a blast ray in the same step.
  box->SidePop(EColor::RED, EDirection::DOWN);
  box->BombPop();
  EXPECT_EQ(box->HP(), 1);
  // The next pop step may hit it again, and the last hit point takes it off the board.
  Board()->TileBombEnd();
  Blocks()->BombEnd();
  box->BombPop();
  EXPECT_NE(IdAt(4, 4), EID::BOX);
}

// Each kind of hit breaks only the obstacles whose rules take it, one hit point per pop step.
TEST_F(ObstacleTest, AnObstacleTakesOnlyTheHitsItsRulesNameAndBreaksAtItsLastHitPoint) {
  const struct {
    const char* what;
    EID id;
    EDepth depth;
    int hp;
    std::function<void(blocks::GameBlock&)> hit;
    std::vector<bool> standsAfterEachStep;
  } cases[] = {
      {"a red crate beside a blue match", EID::BOX_COLOR, EDepth::NORMAL, 1,
       [](blocks::GameBlock& b) { b.SidePop(EColor::BLUE, EDirection::DOWN); }, {true, true}},
      {"a red crate beside a red match", EID::BOX_COLOR, EDepth::NORMAL, 1,
       [](blocks::GameBlock& b) { b.SidePop(EColor::RED, EDirection::DOWN); }, {false}},
      {"two-layer red glass in a red match", EID::GLASS_COLOR, EDepth::NORMAL, 2, [](blocks::GameBlock& b) { b.Pop(true); },
       {true, false}},
      {"jam on a blast ray", EID::JAM, EDepth::FLOOR, 1, [](blocks::GameBlock& b) { b.BombPop(); }, {true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Closed();
    AddObject(r, 4, 4, Id(c.id), 0, static_cast<int>(EColor::RED), c.hp);
    Build(r);
    blocks::GameBlock* obstacle = At(4, 4, c.depth);
    ASSERT_NE(obstacle, nullptr);
    ASSERT_EQ(obstacle->ID(), c.id);
    for (size_t step = 0; step < c.standsAfterEachStep.size(); ++step) {
      c.hit(*At(4, 4, c.depth));
      EXPECT_EQ(IdAt(4, 4, c.depth) == c.id, c.standsAfterEachStep[step]) << "after pop step " << step + 1;
      if (IdAt(4, 4, c.depth) != c.id) break;
      Board()->TileBombEnd();
      Blocks()->BombEnd();
    }
  }
}

TEST_F(ObstacleTest, IceTimeBombCountsDownThenFreezesItsNeighbours) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::TIMEBOMB_ICE), 2, 1, 1);
  AddObject(r, 5, 4, Id(EID::BOX), 0, 6, 1);
  Build(r);
  ASSERT_EQ(IdAt(4, 4), EID::TIMEBOMB_ICE);
  ASSERT_TRUE(RunPhase());
  ASSERT_EQ(IdAt(4, 4), EID::TIMEBOMB_ICE);
  EXPECT_EQ(At(4, 4)->ETC(), 1);
  EXPECT_EQ(IdAt(3, 4, EDepth::TOP), EID::NONE);
  ASSERT_TRUE(RunPhase());
  // Gone off: a yellow piece under ice in its cell, ice on every neighbour but the box's.
  EXPECT_EQ(IdAt(4, 4), EID::NORMAL);
  EXPECT_EQ(At(4, 4)->Color(), EColor::YELLOW);
  EXPECT_EQ(IdAt(4, 4, EDepth::TOP), EID::ICE);
  for (auto [x, y] : {std::pair{4, 3}, {3, 4}, {4, 5}, {3, 3}, {5, 3}, {3, 5}, {5, 5}})
    EXPECT_EQ(IdAt(x, y, EDepth::TOP), EID::ICE) << x << "," << y;
  EXPECT_EQ(IdAt(5, 4, EDepth::TOP), EID::NONE);
  EXPECT_EQ(IdAt(5, 4), EID::BOX);
}

TEST_F(ObstacleTest, LavaSpreadsOncePerUntouchedMoveAndNeverCrossesABarricade) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::LAVA), 0, 6, 1);
  // Walls on three sides; only the way up is open.
  AddObject(r, 4, 5, Id(EID::BARRICADE), 0, 0, 1);  // between (4,4) and (4,5)
  AddObject(r, 4, 4, Id(EID::BARRICADE), 1, 0, 1);  // between (3,4) and (4,4)
  AddObject(r, 5, 4, Id(EID::BARRICADE), 1, 0, 1);  // between (4,4) and (5,4)
  Build(r);
  ASSERT_EQ(Blocks()->GetBlocksToUseID(EID::LAVA).size(), 1u);
  ASSERT_TRUE(RunPhase());
  EXPECT_EQ(Blocks()->GetBlocksToUseID(EID::LAVA).size(), 2u);
  EXPECT_EQ(IdAt(4, 3), EID::LAVA);
  EXPECT_EQ(board::ObstacleLogic::LavaCount, 2);
  // The player takes one lava hit point: no growth in that move's phase.
  blocks::GameBlock* taken = At(4, 3);
  Cell(4, 3)->RemoveBlock(taken);
  taken->Clear();
  ASSERT_TRUE(RunPhase());
  EXPECT_EQ(board::ObstacleLogic::LavaCount, 1);
  // Untouched again: it grows, and only upward through the open side.
  ASSERT_TRUE(RunPhase());
  EXPECT_NE(IdAt(3, 4), EID::LAVA);
  EXPECT_NE(IdAt(5, 4), EID::LAVA);
  EXPECT_NE(IdAt(4, 5), EID::LAVA);
}

TEST_F(ObstacleTest, BombCreatorFiresOnItsFourthHitAndIsBackAtFour) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::CREATOR_BOMB), 0, 6, 4);
  Build(r);
  auto* creator = dynamic_cast<blocks::ObBombCreator*>(At(4, 4));
  ASSERT_NE(creator, nullptr);
  for (int hit = 1; hit <= 3; ++hit) {
    creator->SidePop(EColor::RED, EDirection::DOWN);
    Board()->TileBombEnd();
    EXPECT_EQ(creator->HP(), 4 - hit);
  }
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  creator->SidePop(EColor::RED, EDirection::DOWN);
  EXPECT_EQ(AnimationManager::RainbowCount, 1);
  EXPECT_EQ(creator->HP(), 1);
  ASSERT_TRUE(StepUntil([&] { return !creator->isActive; }, 600));
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  EXPECT_EQ(creator->HP(), 4);
  EXPECT_GE(creator->lastConverted, 1);
  int lines = 0;
  for (auto* b : Blocks()->Blocks()) lines += b->ID() == EID::HORIZONTAL || b->ID() == EID::VERTICAL;
  EXPECT_GE(lines, 1);
}

TEST_F(ObstacleTest, ChainBurnsLinkByLinkAndHoldsTheBoardUntilItHasBurnt) {
  auto r = Closed();
  // Five links left to right on row 4, chain number 1, the middle one at its last hit point.
  for (int x = 2; x <= 6; ++x)
    AddObject(r, x, 4, Id(EID::CONNECTION), 100 + static_cast<int>(blocks::EOneWay::LEFT_TO_RIGHT), 6, x == 4 ? 1 : 3);
  Build(r);
  ASSERT_EQ(Board()->connectionUnionList.size(), 1u);
  auto* middle = dynamic_cast<blocks::ObConnection*>(At(4, 4, EDepth::TOP));
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(middle->NextConnection(), nullptr);
  // The two ends show no rope toward the missing neighbour.
  auto* left = dynamic_cast<blocks::ObConnection*>(At(2, 4, EDepth::TOP));
  ASSERT_NE(left, nullptr);
  EXPECT_FALSE(left->ropeShown[0]);
  EXPECT_TRUE(left->ropeShown[1]);
  middle->BombPop();
  std::map<int, float> leftAt;
  float t = 0;
  for (int frame = 0; frame < 60 && leftAt.size() < 5; ++frame) {
    engine::Runtime::Get().Step();
    t += engine::Runtime::Get().fixedDeltaTime;
    for (int x = 2; x <= 6; ++x)
      if (!leftAt.count(x) && IdAt(x, 4, EDepth::TOP) != EID::CONNECTION) leftAt[x] = t;
    if (leftAt.size() < 5) EXPECT_GT(AnimationManager::AnimCount, 0) << "the board must wait for the fire";
  }
  ASSERT_EQ(leftAt.size(), 5u);
  const float step = blocks::ObConnection::kBurnStep;
  EXPECT_NEAR(leftAt[4], step, 0.034f);
  EXPECT_NEAR(leftAt[3], 2 * step, 0.034f);
  EXPECT_NEAR(leftAt[5], 2 * step, 0.034f);
  EXPECT_NEAR(leftAt[2], 3 * step, 0.034f);
  EXPECT_NEAR(leftAt[6], 3 * step, 0.034f);
  EXPECT_EQ(AnimationManager::AnimCount, 0);
}

TEST_F(ObstacleTest, TwoByTwoObjectLosesOnePartPerPopStep) {
  auto r = Closed();
  AddObject(r, 3, 3, Id(EID::BIG_SIDE), 0, 6, 1);
  Build(r);
  ASSERT_EQ(Board()->bigObjectDictionary.size(), 1u);
  auto* big = dynamic_cast<blocks::SideBigObject*>(Board()->bigObjectDictionary.front().first.Get());
  ASSERT_NE(big, nullptr);
  // A match touching two of its cells and a blast over all four, in one pop step.
  At(3, 3)->SidePop(EColor::RED, EDirection::RIGHT);
  At(4, 3)->SidePop(EColor::RED, EDirection::LEFT);
  for (auto [x, y] : {std::pair{3, 3}, {4, 3}, {3, 4}, {4, 4}}) At(x, y)->BombPop();
  ASSERT_TRUE(StepUntil([&] { return big->IsEndAnim; }));
  EXPECT_EQ(big->ActiveParts(), 3);
  for (int step = 0; step < 3; ++step) {
    Board()->TileBombEnd();
    Blocks()->BombEnd();
    ASSERT_NE(At(3, 4), nullptr);
    At(3, 4)->BombPop();
    engine::Runtime::Get().Step();
  }
  ASSERT_TRUE(StepUntil([&] { return Board()->bigObjectDictionary.empty(); }));
  EXPECT_EQ(IdAt(3, 3), EID::NONE);
}
