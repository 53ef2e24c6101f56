// What the obstacles that act once per move do in the obstacle phase, and what a gift box holds:
// the turn box switching, the double block healing, faction groups, the chameleon's colours
// and the odds of a gift's special.
#include <map>

#include "blocks/GiftBox.h"
#include "tests/blocks/ObstacleFixture.h"

using blocks::EColor;
using blocks::EDepth;
using blocks::EID;
using blocks::GameBlock;

namespace {

int Id(EID id) { return static_cast<int>(id); }

GameBlock* Find(int x, int y, EID id) {
  board::GameTile* c = board::TileManager::GetInstance()->GetTileOrNull({x, y});
  if (!c) return nullptr;
  for (GameBlock* b : c->Blocks())
    if (b->ID() == id) return b;
  return nullptr;
}

}  // namespace

TEST_F(ObstacleTest, TurnBoxSwitchesBetweenOpenAndShutEveryMove) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::TURN_BOX), 0, static_cast<int>(EColor::RED), 1);
  Build(r);
  GameBlock* box = Find(4, 4, EID::TURN_BOX);
  ASSERT_NE(box, nullptr);
  // Open (red) it takes side and blast hits; shut (no colour) it takes neither.
  const std::pair<EColor, bool> expected[] = {{EColor::NONE, false}, {EColor::RED, true}, {EColor::NONE, false}};
  for (auto [color, hittable] : expected) {
    ASSERT_TRUE(RunPhase());
    ASSERT_EQ(Find(4, 4, EID::TURN_BOX), box);
    EXPECT_EQ(box->Color(), color);
    EXPECT_EQ(box->Property().popProperty.SidePop, hittable);
    EXPECT_EQ(box->Property().popProperty.BombPop, hittable);
  }
}

TEST_F(ObstacleTest, DoubleBlockHealsOnlyAfterAMoveThatDidNotHitIt) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::DOUBLE), 0, 6, 2);
  Build(r);
  GameBlock* block = Find(4, 4, EID::DOUBLE);
  ASSERT_NE(block, nullptr);
  block->Attacked(1, true);
  ASSERT_EQ(block->HP(), 1);
  ASSERT_TRUE(RunPhase());
  EXPECT_EQ(block->HP(), 1) << "the move that hit it does not heal it";
  ASSERT_TRUE(RunPhase());
  EXPECT_EQ(block->HP(), 2) << "a quiet move heals it";
  ASSERT_TRUE(RunPhase());
  EXPECT_EQ(block->HP(), 2) << "never beyond two";
}

TEST_F(ObstacleTest, AFactionGroupGoesOnlyWhenEveryMemberIsBeaten) {
  auto r = Closed();
  // Group 0 at (1,1) and (2,1), group 1 at (6,1) and (7,1); each member has two hit points.
  for (auto [x, group] : {std::pair{1, 0}, {2, 0}, {6, 1}, {7, 1}}) AddObject(r, x, 1, Id(EID::FACTION), group, 6, 2);
  Build(r);
  for (int x : {1, 2, 6, 7}) ASSERT_NE(Find(x, 1, EID::FACTION), nullptr) << x;
  // Both of group 0 beaten, one of group 1.
  for (int x : {1, 2, 6}) Find(x, 1, EID::FACTION)->SetHP(0);
  ASSERT_TRUE(RunPhase());
  EXPECT_EQ(Find(1, 1, EID::FACTION), nullptr);
  EXPECT_EQ(Find(2, 1, EID::FACTION), nullptr);
  EXPECT_NE(Find(6, 1, EID::FACTION), nullptr) << "its group still has a living member";
  EXPECT_NE(Find(7, 1, EID::FACTION), nullptr);
  EXPECT_EQ(presentation::AnimationManager::FactionCount, 0);
}

TEST_F(ObstacleTest, AChameleonTakesANewColourAmongTheFiveEveryMove) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::CHAMELEON), 0, static_cast<int>(EColor::GREEN), 1);
  Build(r);
  GameBlock* chameleon = Find(4, 4, EID::CHAMELEON);
  ASSERT_NE(chameleon, nullptr);
  std::map<EColor, int> seen;
  for (int move = 0; move < 30; ++move) {
    const EColor before = chameleon->Color();
    ASSERT_TRUE(RunPhase());
    ASSERT_TRUE(StepUntil([] { return presentation::AnimationManager::AnimCount == 0; }, 120))
        << "its colour change holds the board only for its clip";
    EXPECT_NE(chameleon->Color(), before);
    EXPECT_LT(static_cast<int>(chameleon->Color()), static_cast<int>(EColor::ORANGE));
    ++seen[chameleon->Color()];
  }
  EXPECT_EQ(seen.size(), 5u) << "every one of the five colours comes up";
}

TEST_F(ObstacleTest, AGiftHoldsLinesRhombusesAndColourBombsAtTheirOdds) {
  struct Case {
    int draw;
    EID special;
  };
  const Case edges[] = {{0, EID::VERTICAL},    {40, EID::VERTICAL}, {41, EID::HORIZONTAL}, {80, EID::HORIZONTAL},
                        {81, EID::RHOMBUS},    {95, EID::RHOMBUS},  {96, EID::COLOR_BOMB}, {99, EID::COLOR_BOMB}};
  for (const Case& c : edges) EXPECT_EQ(blocks::GiftBox::SpecialForDraw(c.draw), c.special) << c.draw;

  // Through the box itself: many openings, the shares as stated, never an orange special.
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::GIFTBOX), 0, 0, 1);
  Build(r);
  GameBlock* gift = Find(4, 4, EID::GIFTBOX);
  ASSERT_NE(gift, nullptr);
  std::map<EID, int> counts;
  constexpr int kOpenings = 4000;
  for (int i = 0; i < kOpenings; ++i) {
    gift->Remove();
    ASSERT_EQ(Blocks()->openBoxList.size(), 1u);
    const board::BlockInfo got = Blocks()->openBoxList.front().second;
    Blocks()->openBoxList.clear();
    EXPECT_NE(got.color, EColor::ORANGE);
    ++counts[got.ID];
  }
  const std::pair<EID, int> shares[] = {{EID::VERTICAL, 41}, {EID::HORIZONTAL, 40}, {EID::RHOMBUS, 15}, {EID::COLOR_BOMB, 4}};
  for (auto [id, percent] : shares)
    EXPECT_NEAR(100.0 * counts[id] / kOpenings, percent, 2.5) << ToString(id);
}
