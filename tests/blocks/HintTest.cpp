// The hint finds the best swap when one exists, and none on a board without a move.
#include "blocks/BlockManager.h"
#include "tests/blocks/MatchBoard.h"

using blocks::ECombine;
using blocks::EItem;
using board::EDirection;

TEST_F(MatchBoardTest, NoMoveGivesNoHint) {
  Draw({});
  EXPECT_FALSE(Blocks()->HintCheck().has_value());
  EXPECT_FALSE(Board()->IsAbleToMatchWhenSwap());
}

TEST_F(MatchBoardTest, HintsPredictTheMoveAndItsSpecial) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    EItem kind;
    int moveX, moveY;
    EDirection moveDir;
  };
  const std::vector<Case> cases = {
      {"plain three", {".........", ".........", ".........", ".........", "..PP.....", "....P...."}, EItem::NONE, 4, 5,
       EDirection::UP},
      {"colour bomb", {".........", ".........", ".........", ".........", "..PP.PP..", "....P...."},
       EItem::COLOR_BOMB, 4, 5, EDirection::UP},
      {"line bomb", {".........", ".........", ".........", ".........", "..PP.P...", "....P...."},
       EItem::VERTICAL_BOMB, 4, 5, EDirection::UP},
      // The arms on both sides of the gap: the one that steps in, and the one it lines up with.
      {"rhombus", {".........", ".........", "....P....", "....P....", "..PP.....", "....P...."},
       EItem::RHOMBUS_BOMB, 4, 5, EDirection::UP},
      {"cross", {".........", ".........", ".........", "....P....", "..PP.P...", "....P...."}, EItem::X_BOMB, 5,
       4, EDirection::LEFT},
      // The piece behind the gap steps in along the line the other two make.
      {"along the line", {".........", ".........", ".........", ".........", "..P.PP..."}, EItem::NONE, 2, 4,
       EDirection::RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.rows);
    auto hint = Blocks()->HintCheck();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->eItem, c.kind);
    EXPECT_EQ(hint->combine, ECombine::NONE);
    EXPECT_EQ(hint->moveBlock.Get(), Piece(c.moveX, c.moveY));
    EXPECT_EQ(hint->moveBlockDirection, c.moveDir);
  }
}

TEST_F(MatchBoardTest, APairOfSpecialsOutranksAMatch) {
  Draw({".........", ".13......", ".........", ".........", "..PP.....", "....P...."});
  auto hint = Blocks()->HintCheck();
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->combine, ECombine::BIG_CROSS);
  EXPECT_EQ(hint->blocks.size(), 2u);
}

TEST_F(MatchBoardTest, AColourBombBesideAPieceIsHintedOnlyWithoutASpecialMove) {
  Draw({".........", ".5.......", ".........", ".........", "..PP.PP..", "....P...."});
  auto hint = Blocks()->HintCheck();
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->eItem, EItem::COLOR_BOMB);

  Draw({".........", ".5.......", ".........", ".........", "..PP.....", "....P...."});
  hint = Blocks()->HintCheck();
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->combine, ECombine::RAINBOW_NORMAL);
}

// Moves found later in the board's order: a better kind still wins, and of one kind the first
// found stays the answer; a pair of specials wins over any move wherever it stands.
TEST_F(MatchBoardTest, TheHintRanksMovesOverTheWholeBoard) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    EItem kind;
    ECombine combine;
    int moveX, moveY;
  };
  const std::vector<Case> cases = {
      {"a colour bomb below a line bomb",
       {"..PP.P...", "....P....", ".........", ".........", ".........", ".........", ".........", "..PP.PP..",
        "....P...."},
       EItem::COLOR_BOMB, ECombine::NONE, 4, 8},
      {"two line bombs", {"..PP.P...", "....P....", ".........", ".........", ".........", ".........", ".........",
                          "..PP.P...", "....P...."},
       EItem::VERTICAL_BOMB, ECombine::NONE, 4, 1},
      {"a pair below a colour bomb",
       {"..PP.PP..", "....P....", ".........", ".........", ".........", ".........", ".........", ".13......"},
       static_cast<EItem>(0), ECombine::BIG_CROSS, 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.rows);
    auto hint = Blocks()->HintCheck();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->eItem, c.kind);
    EXPECT_EQ(hint->combine, c.combine);
    EXPECT_EQ(hint->moveBlock.Get(), Piece(c.moveX, c.moveY));
  }
}

// The search reads the board's picture of its cells, which the match check brings up to date as
// the turn settles: whatever changed since then is in the next search's answer.
TEST_F(MatchBoardTest, TheHintSeesTheBoardAsItIsNow) {
  const std::vector<std::string> plainThree = {".........", ".........", ".........", ".........", "..PP.....",
                                               "....P...."};
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    void (*before)();
    void (*change)();
    bool hintAfter;  // the move of (4, 5) upward; none before, or none after
  };
  const Case cases[] = {
      // Two pieces made again in each other's places: the mover's cell holds another piece.
      {"a purple piece takes the mover's cell",
       {".........", ".........", ".........", ".........", "..PP.....", "....O...."}, [] {},
       [] {
         Remove(4, 5);
         Remove(0, 8);
         ASSERT_NE(Blocks()->CreateBlockOn(Cell(0, 8), blocks::EID::NORMAL, blocks::EColor::RED, 1, 0), nullptr);
         ASSERT_NE(Blocks()->CreateBlockOn(Cell(4, 5), blocks::EID::NORMAL, blocks::EColor::PURPLE, 1, 0), nullptr);
       },
       true},
      {"the shown window comes back over the move", plainThree,
       [] { Board()->preViewMap_leftTopTile_matrix = {0, 6}; },
       [] { Board()->preViewMap_leftTopTile_matrix = {0, 0}; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.rows);
    c.before();
    ASSERT_FALSE(Blocks()->PopCheck(false));
    ASSERT_EQ(Blocks()->HintCheck().has_value(), !c.hintAfter);
    c.change();
    auto hint = Blocks()->HintCheck();
    ASSERT_EQ(hint.has_value(), c.hintAfter);
    if (!hint) continue;
    EXPECT_EQ(hint->moveBlock.Get(), Piece(4, 5));
    EXPECT_EQ(hint->moveBlockDirection, EDirection::UP);
  }
}
