// Matched shapes make their specials in the right cell; plain threes and leftovers stay plain.
#include "blocks/BlockManager.h"
#include "tests/blocks/MatchBoard.h"

using blocks::EColor;
using blocks::EID;

namespace {

// In rows, the string's index is y and the character's index is x, both from 0. So "..PPPP..." as
// the fifth string puts purple pieces at x 2 to 5 on row 4.
struct ShapeCase {
  const char* name;
  std::vector<std::string> rows;
  int x, y;   // where the special appears (-1: none)
  EID id;
  std::vector<std::pair<int, int>> stay;  // drawn pieces that must stay plain and in place
};

const std::vector<ShapeCase>& Cases() {
  // A run of four makes its special in its second cell: x 2 to 5 gives x = 3. A row makes a
  // VERTICAL, a column a HORIZONTAL. A run of five uses its first cell, and a sixth piece is left
  // over, so x 1 to 6 keeps the piece at 6. Crossing runs use the shared cell. In the four in an
  // L, the upright has only two pieces, so (4,3) belongs to no run and stays.
  static const std::vector<ShapeCase> cases = {
      {"row of three", {".........", ".........", ".........", ".........", "..PPP...."}, -1, -1, EID::NONE, {}},
      {"row of four", {".........", ".........", ".........", ".........", "..PPPP..."}, 3, 4, EID::VERTICAL, {}},
      {"column of four", {".........", ".........", "....P....", "....P....", "....P....", "....P...."}, 4, 3,
       EID::HORIZONTAL, {}},
      {"row of five", {".........", ".........", ".........", ".........", "..PPPPP.."}, 2, 4, EID::COLOR_BOMB, {}},
      {"row of six", {".........", ".........", ".........", ".........", ".PPPPPP.."}, 1, 4, EID::COLOR_BOMB, {{6, 4}}},
      {"L", {".........", ".........", "..P......", "..P......", "..PPP...."}, 2, 4, EID::RHOMBUS, {}},
      {"T", {".........", ".........", "..PPP....", "...P.....", "...P....."}, 3, 2, EID::X, {}},
      {"plus", {".........", ".........", "...P.....", "..PPP....", "...P....."}, 3, 3, EID::RHOMBUS, {}},
      {"four in an L", {".........", ".........", ".........", "....P....", "..PPP...."}, -1, -1, EID::NONE, {{4, 3}}},
      {"four and one beside", {".........", ".........", ".........", "...P.....", "..PPPP..."}, 3, 4, EID::VERTICAL,
       {{3, 3}}},
  };
  return cases;
}

}  // namespace

TEST_F(MatchBoardTest, ShapesMakeTheirSpecialsInTheRightCell) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Draw(c.rows);
    auto* bm = Blocks();
    // The manager is shared by all cases, so marks left by an earlier check must go before the
    // next one.
    bm->ClearPopCondition();
    ASSERT_TRUE(bm->PopCheck(false));
    bm->Pop();
    // The order is fixed: PopCheck finds the groups and their masters, Pop clears the matched
    // pieces, and only then does the master turn into its special.
    bm->CreateSpecialBlock();
    if (c.x >= 0) {
      ASSERT_NE(Piece(c.x, c.y), nullptr);
      EXPECT_EQ(Piece(c.x, c.y)->ID(), c.id);
      EXPECT_EQ(Piece(c.x, c.y)->Color(), c.id == EID::COLOR_BOMB ? EColor::NONE : EColor::PURPLE);
    }
    // Counts over the whole board, so a second special made in a wrong cell fails the case even
    // when the expected one is right.
    int specials = 0;
    for (auto* b : bm->Blocks())
      if (b->ID() != EID::NORMAL && b->ID() != EID::NONE) ++specials;
    EXPECT_EQ(specials, c.x >= 0 ? 1 : 0);
    for (auto [x, y] : c.stay) {
      ASSERT_NE(Piece(x, y), nullptr);
      EXPECT_EQ(Piece(x, y)->ID(), EID::NORMAL);
      EXPECT_EQ(Piece(x, y)->Color(), EColor::PURPLE);
    }
    bm->SetNotMasterBlock();
    bm->ClearPopCondition();
  }
}

TEST_F(MatchBoardTest, ThePlainSwappedPieceBecomesTheSpecial) {
  Draw({".........", ".........", ".........", ".........", "..PPPPP.."});
  auto* bm = Blocks();
  // Without a swap this row makes its bomb at (2,4), as the row of five case shows. Naming (5,4)
  // as swapped before the check moves the bomb there.
  bm->InputSwapBlock(Piece(5, 4), Piece(5, 5));
  ASSERT_TRUE(bm->PopCheck(false));
  bm->Pop();
  bm->CreateSpecialBlock();
  EXPECT_EQ(Piece(5, 4)->ID(), EID::COLOR_BOMB);
  EXPECT_EQ(Piece(2, 4)->ID(), EID::NORMAL);
}

TEST_F(MatchBoardTest, PlainThreePopsAndShapesThatAreNoMatchStay) {
  // The purple pieces form a 2 by 2 square and the other three touch only at corners, so no line
  // holds three of a colour.
  Draw({".........", ".........", ".........", "..PP.....", "..PP.....", "......O..", ".....O.O."});
  auto* bm = Blocks();
  EXPECT_FALSE(bm->PopCheck(false)) << "a square and a broken line are no match";
  bm->ClearPopCondition();

  Draw({".........", ".........", ".........", ".........", "..PPP...."});
  ASSERT_TRUE(bm->PopCheck(false));
  bm->Pop();
  // No frames run after Pop, so nothing can fall into the emptied cells before they are read.
  for (int x = 2; x <= 4; ++x) EXPECT_EQ(Piece(x, 4), nullptr);
}

TEST_F(MatchBoardTest, AColourBombJoinsNoGroup) {
  // The bomb at x = 3 stands between two pairs. If it counted as purple, x 1 to 5 would be a run
  // of five.
  Draw({".........", ".........", ".........", ".........", ".PP5PP..."});
  EXPECT_FALSE(Blocks()->PopCheck(false));
}

TEST_F(MatchBoardTest, OnlyTheShownWindowMatchesDuringPlay) {
  Draw({".........", ".........", ".........", ".........", "..PPP...."});
  // The run covers x 2 to 4, so only two of its pieces lie inside the window, one short of a
  // match. Passing true to PopCheck looks past the window and finds all three.
  Board()->preViewMap_leftTopTile_matrix = {3, 0};  // the run's first cell is outside the window
  EXPECT_FALSE(Blocks()->PopCheck(false));
  Blocks()->ClearPopCondition();
  EXPECT_TRUE(Blocks()->PopCheck(true));
}

// A shaped match whose would-be master stands in a jail, while the group holds free pieces: the
// special is made from the first free piece of the group, and the jailed piece loses its jail
// and stays where it is, plain.
TEST_F(MatchBoardTest, AJailedPieceIsNotTheMasterWhileTheGroupHoldsAFreeOne) {
  struct Case {
    const char* name;
    const char* row;
    int jailed, master;  // x on row 4
    EID id;
  };
  // In both rows the jail stands on the cell that would normally be master. In the first, x = 3 is
  // jailed and the first free piece is x = 2; in the second, x = 2 is jailed and the next, x = 3,
  // takes over.
  const Case cases[] = {
      {"row of four, second piece jailed", "..PjPP...", 3, 2, EID::VERTICAL},
      {"row of five, end piece jailed", "..jPPPP..", 2, 3, EID::COLOR_BOMB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw({".........", ".........", ".........", ".........", c.row});
    auto* bm = Blocks();
    ASSERT_EQ(Cell(c.jailed, 4)->GetTopBlockOrNull()->ID(), EID::JAIL);
    bm->ClearPopCondition();
    ASSERT_TRUE(bm->PopCheck(false));
    bm->Pop();
    bm->CreateSpecialBlock();
    ASSERT_NE(Piece(c.master, 4), nullptr);
    EXPECT_EQ(Piece(c.master, 4)->ID(), c.id);
    // The jail takes the hit in place of the piece under it, so the piece is still there after
    // Pop.
    ASSERT_NE(Piece(c.jailed, 4), nullptr);
    EXPECT_EQ(Piece(c.jailed, 4)->ID(), EID::NORMAL) << "the jailed piece is no special";
    EXPECT_EQ(Piece(c.jailed, 4)->Color(), EColor::PURPLE);
    auto top = Cell(c.jailed, 4)->GetTopBlockOrNull();
    EXPECT_TRUE(!top || top->ID() != EID::JAIL) << "the match breaks the jail";
    bm->SetNotMasterBlock();
    bm->ClearPopCondition();
  }
}
