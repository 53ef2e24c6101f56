// Rules of popping that reach past the popped piece: jam carried over a match, a special that
// is being made into a new one going off, and the colour booster's own piece scoring with its
// targets.
#include "blocks/ECombine.h"
#include "blocks/EItem.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "tests/blocks/MatchBoard.h"
#include "tests/blocks/SpecialsFixture.h"

using blocks::EColor;
using blocks::EDepth;
using blocks::EID;

namespace {

int JamMissionLeft() {
  for (const auto& m : board::StageManager::GetInstance()->GetMissions())
    if (m->ID == EID::JAM) return m->count;
  return -1;
}

bool HasJam(int x, int y) {
  for (blocks::GameBlock* b : board::TileManager::GetInstance()->GetTileOrNull({x, y})->Blocks())
    if (b->ID() == EID::JAM) return true;
  return false;
}

}  // namespace

TEST_F(MatchBoardTest, AMatchTouchingJamSpreadsItOverEveryMatchedCellAndCountsEach) {
  // 20 jam cells to cover; one is covered already.
  Draw({".........", ".........", ".........", ".........", "..JPP...."}, {}, {20 * 10000 + 11 * 10 + 6});
  ASSERT_TRUE(HasJam(2, 4));
  const int before = JamMissionLeft();
  ASSERT_TRUE(Blocks()->PopCheck(false));
  Blocks()->Pop();
  for (int x = 2; x <= 4; ++x) EXPECT_TRUE(HasJam(x, 4)) << "cell " << x;
  EXPECT_FALSE(HasJam(5, 4)) << "a cell beside the match";
  EXPECT_EQ(JamMissionLeft(), before - 2) << "each newly covered cell counts once";
}

TEST_F(MatchBoardTest, AMatchWithoutJamSpreadsNone) {
  Draw({".........", ".........", ".........", ".........", "..PPP...."}, {}, {20 * 10000 + 11 * 10 + 6});
  ASSERT_TRUE(Blocks()->PopCheck(false));
  Blocks()->Pop();
  for (int x = 2; x <= 4; ++x) EXPECT_FALSE(HasJam(x, 4));
}

TEST_F(SpecialsTest, APoppedMasterGoesOffOnlyWhenItWasASpecialAlready) {
  // A piece being made into a new special stays when popped; a special among them still fires.
  for (auto [id, fires] : {std::pair{EID::HORIZONTAL, true}, {EID::NORMAL, false}}) {
    SCOPED_TRACE(std::string(ToString(id)));
    LoadSpecials(FullBoard());
    blocks::GameBlock* master = MakeSpecial(4, 4, id);
    master->SetMasterBlock(blocks::EItem::RHOMBUS_BOMB);
    master->Pop(true);
    EXPECT_EQ(Piece(4, 4), master) << "it stays to become the new special";
    EXPECT_EQ(Board()->IsBombing(), fires);
    ASSERT_TRUE(RunUntilSettled());
  }
}

TEST_F(SpecialsTest, TheColourBoosterPopsTheTappedPieceWithTheOthersOfItsColour) {
  LoadSpecials(FullBoard());
  // Four red pieces far apart, none in a line: the pattern's reds become purple.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (Piece(x, y)->Color() == EColor::RED) Recolour(Piece(x, y), EColor::PURPLE);
  for (auto [x, y] : {std::pair{0, 0}, {8, 0}, {0, 8}, {8, 8}}) Recolour(Piece(x, y), EColor::RED);
  Cell(0, 0)->RegisterCombinePop(blocks::ECombine::RAINBOW_NORMAL, EColor::RED);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Score(), 4 * 50);
  for (auto [x, y] : {std::pair{0, 0}, {8, 0}, {0, 8}, {8, 8}})
    EXPECT_TRUE(Piece(x, y) == nullptr || Piece(x, y)->Color() != EColor::RED) << x << "," << y;
}
