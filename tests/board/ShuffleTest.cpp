// The opening passes leave no ready match; a board without a move is dealt into one with a move;
// a window where no deal can help asks for the mission-fail result.
#include "blocks/BlockManager.h"
#include "tests/blocks/MatchBoard.h"

using blocks::EColor;

TEST_F(MatchBoardTest, OpeningPassesRecolourMatchesButKeepFixedPieces) {
  Draw({".........", ".........", "_________", "_________", "PPP______", "_________", "_________"});
  Board()->settingBlockList = {{0, 4}, {1, 4}, {2, 4}};
  Board()->RunOpeningPasses();
  for (int x = 0; x < 3; ++x) EXPECT_EQ(Piece(x, 4)->Color(), EColor::PURPLE);
  EXPECT_TRUE(Board()->IsAbleToMatchWhenSwap());
  // The fixed three may stay matched; elsewhere the opening board holds no ready match.
  Remove(0, 4);
  Blocks()->ClearPopCondition();
  EXPECT_FALSE(Blocks()->PopCheck(true));
}

TEST_F(MatchBoardTest, AShuffleDealsABoardWithoutAMoveIntoOneWithAMove) {
  std::vector<int> tiles(81, 31);  // a four by four board of the no-move filler
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) tiles[y * 9 + x] = 30;
  Draw({}, tiles);
  ASSERT_FALSE(Board()->IsAbleToMatchWhenSwap());
  Board()->SetShuffleTile();
  EXPECT_TRUE(Board()->ShuffleOn());
  ASSERT_TRUE(StepUntil([] { return !Board()->ShuffleOn(); }, 600));
  EXPECT_TRUE(Board()->IsAbleToMatchWhenSwap());
  Blocks()->ClearPopCondition();
  EXPECT_FALSE(Blocks()->PopCheck(false));
  EXPECT_EQ(Board()->shuffleFailCount, 0);
  for (auto* b : Blocks()->Blocks())
    if (auto* cell = b->GetTile()) EXPECT_EQ(cell->NormalBlock(), b);
}

TEST_F(MatchBoardTest, NoMoveInAnyDealAsksForTheMissionFail) {
  std::vector<int> tiles(81, 31);  // all VOID but two cells
  tiles[4 * 9 + 3] = 30;
  tiles[4 * 9 + 4] = 30;
  Draw({}, tiles);
  Board()->SetShuffleTile();
  ASSERT_TRUE(StepUntil([] { return !Board()->ShuffleOn(); }, 600));
  EXPECT_EQ(Board()->shuffleFailCount, 1);
}
