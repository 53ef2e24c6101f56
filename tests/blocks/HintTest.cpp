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
