// What a blast leaves behind it: specials it reaches go off in turn, the floor under every piece
// it pops is hit, and the blocks beside those pieces that react to a blast next to them take one
// hit per pop step however many pops reach them.
#include <set>

#include "tests/blocks/SpecialsFixture.h"

using blocks::EDepth;
using blocks::EID;
using board::CellPos;

namespace {

struct Placed {
  CellPos at;
  EID id;
};

}  // namespace

TEST_F(SpecialsTest, ABlastSetsOffTheSpecialsItReaches) {
  struct Case {
    const char* name;
    std::vector<Placed> specials;  // the first one is hit; the others only by the chain
    std::function<bool(CellPos)> cleared;
  };
  const std::vector<Case> cases = {
      {"row sets off a column",
       {{{2, 4}, EID::HORIZONTAL}, {{6, 4}, EID::VERTICAL}},
       [](CellPos p) { return p.y == 4 || p.x == 6; }},
      {"column sets off a row",
       {{{4, 1}, EID::VERTICAL}, {{4, 7}, EID::HORIZONTAL}},
       [](CellPos p) { return p.x == 4 || p.y == 7; }},
      {"three in a chain",
       {{{1, 1}, EID::HORIZONTAL}, {{6, 1}, EID::VERTICAL}, {{6, 7}, EID::HORIZONTAL}},
       [](CellPos p) { return p.y == 1 || p.x == 6 || p.y == 7; }},
      {"diagonals set off a row",
       {{{4, 4}, EID::X}, {{1, 1}, EID::HORIZONTAL}},
       [](CellPos p) { return std::abs(p.x - 4) == std::abs(p.y - 4) || p.y == 1; }},
  };
  for (const auto& k : cases) {
    LoadSpecials(FullBoard());
    for (const Placed& s : k.specials) ASSERT_NE(MakeSpecial(s.at.x, s.at.y, s.id), nullptr) << k.name;
    const CellPos first = k.specials.front().at;
    Cell(first.x, first.y)->BombPop();
    ASSERT_TRUE(RunUntilSettled()) << k.name;
    int clearedCount = 0;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        const bool expected = k.cleared({x, y});
        clearedCount += expected;
        EXPECT_EQ(Piece(x, y) == nullptr, expected) << k.name << " at " << x << "," << y;
      }
    EXPECT_EQ(Score(), clearedCount * 25) << k.name << ": every piece popped once";
    EXPECT_FALSE(Board()->IsBombing()) << k.name;
  }
}

TEST_F(SpecialsTest, ARowBlastHitsTheGoldUnderThePiecesItPops) {
  auto r = FullBoard();
  for (int x = 0; x < 9; ++x) AddObject(r, x, 4, static_cast<int>(EID::GOLD), 0, 6, x == 0 ? 2 : 1);
  AddObject(r, 4, 5, static_cast<int>(EID::GOLD), 0, 6, 1);  // off the row: must stay
  LoadSpecials(r);
  MakeSpecial(4, 4, EID::HORIZONTAL);
  blocks::GameBlock* twoHitGold = Cell(0, 4)->GetBlockOrNULL(EDepth::FLOOR);
  ASSERT_NE(twoHitGold, nullptr);
  ASSERT_EQ(twoHitGold->ID(), EID::GOLD);
  Cell(4, 4)->BombPop();
  ASSERT_TRUE(RunUntilSettled());
  for (int x = 1; x < 9; ++x) {
    EXPECT_EQ(Piece(x, 4), nullptr) << x;
    EXPECT_EQ(Cell(x, 4)->GetBlockOrNULL(EDepth::FLOOR), nullptr) << "gold left under a blasted piece at " << x;
  }
  EXPECT_EQ(Cell(0, 4)->GetBlockOrNULL(EDepth::FLOOR), twoHitGold);
  EXPECT_EQ(twoHitGold->HP(), 1) << "gold is hit once per pop step";
  ASSERT_NE(Cell(4, 5)->GetBlockOrNULL(EDepth::FLOOR), nullptr);
  EXPECT_EQ(Cell(4, 5)->GetBlockOrNULL(EDepth::FLOOR)->ID(), EID::GOLD);
}

TEST_F(SpecialsTest, BlocksBesideBlastedPiecesTakeOneBombSideHitPerPopStep) {
  auto r = FullBoard();
  AddObject(r, 4, 5, static_cast<int>(EID::BOX), 0, 6, 3);  // touches a row and a column piece
  AddObject(r, 1, 5, static_cast<int>(EID::BOX), 0, 6, 3);  // a box that ignores blasts beside it
  LoadSpecials(r);
  blocks::GameBlock* sensitive = Cell(4, 5)->NormalBlock();
  blocks::GameBlock* plain = Cell(1, 5)->NormalBlock();
  ASSERT_NE(sensitive, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(sensitive->ID(), EID::BOX);
  ASSERT_FALSE(plain->Property().popProperty.SideBombPop);
  sensitive->MutableProperty().popProperty.SideBombPop = true;
  // The row blast pops (4, 4) above the box; the column it sets off pops (5, 5) beside it.
  MakeSpecial(0, 4, EID::HORIZONTAL);
  MakeSpecial(5, 4, EID::VERTICAL);
  Cell(0, 4)->BombPop();
  ASSERT_TRUE(RunUntilSettled());
  ASSERT_EQ(Piece(4, 4), nullptr);
  ASSERT_EQ(Piece(5, 5), nullptr);
  EXPECT_EQ(sensitive->HP(), 2);
  EXPECT_EQ(plain->HP(), 3);
}

TEST_F(SpecialsTest, AColourBombABlastReachesFiresAtTheCommonestColourThenLeaves) {
  LoadSpecials(FullBoard());
  // Red made the commonest colour away from the row, so its pieces can only go by the bolts.
  for (int x = 0; x < 9; ++x) Recolour(Piece(x, 8), blocks::EColor::RED);
  MakeSpecial(2, 4, EID::HORIZONTAL);
  MakeSpecial(6, 4, EID::COLOR_BOMB);
  Cell(2, 4)->BombPop();
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Piece(6, 4), nullptr) << "the bomb leaves once its bolts have landed";
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (blocks::GameBlock* b = Piece(x, y)) EXPECT_NE(b->Color(), blocks::EColor::RED) << x << "," << y;
}
