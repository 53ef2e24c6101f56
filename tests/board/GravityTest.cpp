// Gravity moves blocks one cell down the drop paths, side drops try LEFT before RIGHT, and
// refill fills START cells from the stage's table, the same way for the same seed.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "board/SpecialTileItemList.h"
#include "tests/blocks/MatchBoard.h"

using blocks::EColor;
using blocks::EID;
using board::EDirection;

namespace {

// Top row START, bottom row END, everything falling down.
std::vector<int> Column() {
  std::vector<int> t(81, 30);
  for (int x = 0; x < 9; ++x) {
    t[x] = 32;
    t[72 + x] = 33;
  }
  return t;
}

}  // namespace

namespace {

// Drop steps, with refills, until the board rests or the limit is reached: how many were taken.
int SettleDrops(board::TileManager* board, blocks::BlockManager* blocks, int limit) {
  int rounds = 0;
  for (; rounds < limit && (board->DropCheck() || board->IsAbleToCreateBlock()); ++rounds) {
    board->Drop();
    if (board->IsAbleToCreateBlock()) board->CreateBlock();
    blocks->EndDrop();
  }
  return rounds;
}

}  // namespace

TEST_F(MatchBoardTest, AColumnOverAHoleMovesDownOneCellPerStep) {
  Draw({}, Column());
  std::vector<blocks::GameBlock*> column;
  for (int y = 0; y <= 5; ++y) column.push_back(Piece(4, y));
  for (int y = 6; y <= 8; ++y) Remove(4, y);
  ASSERT_TRUE(Board()->DropCheck());
  Board()->Drop();
  for (int y = 0; y <= 5; ++y) EXPECT_EQ(Piece(4, y + 1), column[y]) << "row " << y;
  EXPECT_TRUE(Board()->IsAbleToCreateBlock());
  Board()->CreateBlock();
  ASSERT_NE(Piece(4, 0), nullptr);
  EXPECT_EQ(Piece(4, 0)->ID(), EID::NORMAL);
  EXPECT_LT(static_cast<int>(Piece(4, 0)->Color()), board::StageManager::GetInstance()->GetBlockColorCount());
}

// The drop step moves a piece the board's picture vouches for without walking the cell's links
// again: it must still pass ladders into the tunnel and land where the cell's own drop would.
TEST_F(MatchBoardTest, APieceOverLaddersPassesThemInOneDropStep) {
  struct Case {
    const char* name;
    std::vector<int> ladderRows;  // in column 4
    bool landingFree;
  };
  const Case cases[] = {
      {"one ladder", {6}, true},
      {"two ladders", {5, 6}, true},
      {"the cell beyond is taken", {6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> tiles = Column();
    for (int y : c.ladderRows) tiles[static_cast<size_t>(y * 9 + 4)] = 34;
    Draw({}, tiles);
    const int above = c.ladderRows.front() - 1;
    blocks::GameBlock* faller = Piece(4, above);
    ASSERT_NE(faller, nullptr);
    if (c.landingFree) Remove(4, 7);
    Board()->DropCheck();
    Board()->Drop();
    if (c.landingFree) {
      EXPECT_EQ(Piece(4, 7), faller);
      EXPECT_TRUE(faller->IsTunnel()) << "a piece passing ladders goes through the tunnel";
      EXPECT_NE(Piece(4, above), faller) << "the piece left its cell";
    } else {
      EXPECT_EQ(Piece(4, above), faller);
      EXPECT_FALSE(faller->IsTunnel());
    }
  }
}

TEST_F(MatchBoardTest, SideDropsGoLeftBeforeRight) {
  struct Case {
    const char* name;
    bool leftOpen;
    EDirection expected;
  };
  for (const Case& c : {Case{"both open", true, EDirection::DOWN_LEFT}, Case{"right only", false, EDirection::DOWN_RIGHT}}) {
    SCOPED_TRACE(c.name);
    // A piece on a box that never falls; the diagonal cells below are free and their columns
    // are sealed by boxes, so only a slide can fill them.
    // The box right of the sealed column keeps its own neighbour from sliding in first.
    Draw({".........", ".........", ".........", ".........", "...x.xx..", "....x...."}, Column());
    Remove(5, 5);
    if (c.leftOpen) Remove(3, 5);
    Board()->DropCheck();
    auto* cell = Cell(4, 4);
    EXPECT_TRUE(cell->IsSideDrop);
    EXPECT_EQ(cell->SideDropDirection, c.expected);
  }
}

// A side step that found nothing is not asked again while the board stands as it was; any change
// to what it reads must make it look again, or the slide it now finds is never made.
TEST_F(MatchBoardTest, ASideDropFoundNothingLooksAgainOnceTheBoardChanges) {
  struct Case {
    const char* name;
    void (*change)();
  };
  const Case cases[] = {
      {"the piece in the way is marked to leave", [] { Piece(5, 5)->IsDropped = true; }},
      {"the piece in the way is taken", [] { Remove(5, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As above, with only the right cell below free to take the piece, once its own piece goes.
    Draw({".........", ".........", ".........", ".........", "...x.xx..", "...xx...."}, Column());
    // A hole at the far side keeps the passes running, so the side step finds nothing there.
    Remove(0, 8);
    Board()->DropCheck();
    ASSERT_FALSE(Cell(4, 4)->IsSideDrop);
    c.change();
    Board()->DropCheck();
    EXPECT_TRUE(Cell(4, 4)->IsSideDrop);
    EXPECT_EQ(Cell(4, 4)->SideDropDirection, EDirection::DOWN_RIGHT);
  }
}

namespace {

// A piece that, as it falls, frees another piece held in place (as a block that turns into
// another would): the board's picture stops vouching for what it read once rules change.
class FreesOnFall : public blocks::NormalBlock {
 public:
  blocks::GameBlock* held = nullptr;
  bool Drop(board::GameTile* target) override {
    if (held) held->MutableProperty().moveProperty.Drop = true;
    return NormalBlock::Drop(target);
  }
};

}  // namespace

// The drop step goes by its picture of the board only while nothing it read can have changed: a
// change of rules in the middle of a step makes it ask each cell above itself, in the same order.
TEST_F(MatchBoardTest, APieceFreedInTheMiddleOfADropStepFallsInThatStep) {
  Draw({}, Column());
  Remove(4, 8);
  Remove(3, 6);
  blocks::GameBlock* held = Piece(3, 5);
  blocks::BlockProperty rules = held->Property();
  rules.moveProperty.Drop = false;
  held->SetProperty(&rules);
  // The piece over the hole in the next column frees it when it falls, a row lower.
  blocks::GameBlock* old = Piece(4, 7);
  const blocks::BlockProperty plain = old->Property();
  Cell(4, 7)->RemoveBlock(old);
  auto* freer = engine::GameObject::Create("Freer")->AddComponent<FreesOnFall>();
  freer->Init();
  freer->SetProperty(&plain);
  freer->held = held;
  freer->SetTile(Cell(4, 7));
  ASSERT_EQ(Piece(4, 7), freer);
  Board()->Drop();
  EXPECT_EQ(Piece(4, 8), freer);
  EXPECT_EQ(Piece(3, 6), held) << "the freed piece waited a step";
}

// The drop step keeps its waves up the paths for as long as the board keeps its shape. A board
// laid out afresh with the same END cells but longer paths above them must be climbed anew, or the
// cells the old paths never reached hold their pieces.
TEST_F(MatchBoardTest, TheDropStepClimbsABoardLaidOutAfreshWithTheSameEnds) {
  std::vector<int> shorter = Column();
  for (int y = 0; y < 4; ++y) shorter[static_cast<size_t>(y * 9 + 4)] = 31;  // the middle column starts halfway up
  shorter[4 * 9 + 4] = 32;
  Draw({}, shorter);
  Remove(4, 8);
  Board()->Drop();
  Draw({}, Column());
  std::vector<blocks::GameBlock*> column;
  for (int y = 0; y <= 7; ++y) column.push_back(Piece(4, y));
  Remove(4, 8);
  Board()->Drop();
  for (int y = 0; y <= 7; ++y) EXPECT_EQ(Piece(4, y + 1), column[static_cast<size_t>(y)]) << "row " << y;
}

// A fall check that found nothing is not made again while the board stands as it was; any change
// to what it reads must make it look again, or the pieces over a new hole never fall.
TEST_F(MatchBoardTest, AFallCheckThatFoundNothingLooksAgainOnceTheBoardChanges) {
  struct Case {
    const char* name;
    void (*change)();
  };
  const Case cases[] = {
      {"the piece at the bottom is taken", [] { Remove(4, 8); }},
      {"the piece at the bottom is marked to leave", [] { Piece(4, 8)->IsDropped = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw({}, Column());
    ASSERT_FALSE(Board()->DropCheck()) << "a full board has nowhere to fall";
    ASSERT_FALSE(Board()->DropCheck());
    c.change();
    EXPECT_TRUE(Board()->DropCheck());
    EXPECT_TRUE(Piece(4, 7)->IsDropped) << "the piece over the freed cell is not sent";
  }
}

// The passes keep the steps each cell may take for as long as the board keeps its shape. A board
// laid out afresh in the same scene (here falling up, END on top) must be read anew, or its
// pieces are sent the old board's way.
TEST_F(MatchBoardTest, TheGravityPassesReadABoardLaidOutAfreshInTheSameScene) {
  std::vector<int> up(81, 0);
  for (int x = 0; x < 9; ++x) {
    up[x] = 3;
    up[72 + x] = 2;
  }
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    void (*open)();
    void (*expect)();
  };
  const Case cases[] = {
      {"a piece falls straight up into a hole", {},
       [] { Remove(4, 0); },
       [] {
         for (int y = 1; y < 8; ++y) EXPECT_TRUE(Piece(4, y)->IsDropped) << "row " << y;
         EXPECT_FALSE(Piece(3, 1)->IsDropped);
       }},
      // As in SideDropsGoLeftBeforeRight, upside down: the piece on the box slides up and left
      // of the fall, that is up and right on the board.
      {"a piece slides up beside a box", {".........", ".........", ".........", "....x....", "...x.xx.."},
       [] {
         Remove(3, 3);
         Remove(5, 3);
       },
       [] {
         EXPECT_TRUE(Cell(4, 4)->IsSideDrop);
         EXPECT_EQ(Cell(4, 4)->SideDropDirection, EDirection::UP_RIGHT);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // First a board falling down, read by every pass.
    Draw({".........", ".........", ".........", ".........", "...x.xx..", "....x...."}, Column());
    Remove(4, 8);
    Remove(3, 5);
    ASSERT_TRUE(Board()->DropCheck());
    Draw(c.rows, up);
    ASSERT_EQ(Cell(4, 4)->DropDirection(), EDirection::UP);
    c.open();
    Board()->DropCheck();
    c.expect();
  }
}

// An end of a drop that changed no mark is not made again while the board stands as it was; any
// change to what it reads must make it look again, or a piece over a falling one is not sent.
TEST_F(MatchBoardTest, AnEndOfADropThatChangedNothingLooksAgainOnceTheBoardChanges) {
  struct Case {
    const char* name;
    void (*before)();
    void (*change)();
  };
  const Case cases[] = {
      {"the piece at the bottom is marked to leave", [] {}, [] { Piece(4, 8)->IsDropped = true; }},
      {"the piece at the bottom is taken", [] {}, [] { Remove(4, 8); }},
      {"the piece over a hole may fall again",
       [] {
         Remove(4, 8);
         blocks::BlockProperty rules = Piece(4, 7)->Property();
         rules.moveProperty.Drop = false;
         Piece(4, 7)->SetProperty(&rules);
       },
       [] {
         blocks::BlockProperty rules = Piece(4, 7)->Property();
         rules.moveProperty.Drop = true;
         Piece(4, 7)->SetProperty(&rules);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw({}, Column());
    c.before();
    Blocks()->EndDrop();
    Blocks()->EndDrop();
    ASSERT_FALSE(Piece(4, 6)->IsDropped);
    c.change();
    Blocks()->EndDrop();
    EXPECT_TRUE(Piece(4, 6)->IsDropped) << "the piece over the falling one is not sent";
  }
}

// The end of a drop sends a piece after the one below it when the cell under that one takes a
// piece, and reads that cell's mark as the pass has left it so far: the piece two cells above one
// the pass has already sent follows it, one the pass visits first does not. A pass that begins
// with no mark on anywhere keeps the marks it sets itself; one that begins with a mark on reads
// them off the blocks: both answer alike.
TEST_F(MatchBoardTest, AnEndOfADropReadsTheMarksItHasSetSoFarInListOrder) {
  struct Case {
    const char* name;
    bool lowerFirst;
    bool markElsewhere;
  };
  const Case cases[] = {
      {"the lower piece comes first in the list", true, false},
      {"the upper piece comes first in the list", false, false},
      {"the lower piece first, a mark on elsewhere", true, true},
      {"the upper piece first, a mark on elsewhere", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw({}, Column());
    Remove(4, 8);
    blocks::GameBlock* lower = Piece(4, 6);
    blocks::GameBlock* upper = Piece(4, 4);
    ASSERT_TRUE(lower && upper);
    // Each goes to the end of the list in turn.
    for (blocks::GameBlock* b : c.lowerFirst ? std::vector{lower, upper} : std::vector{upper, lower}) {
      Blocks()->RemoveBlockFromList(b);
      Blocks()->AddBlock(b);
    }
    // Nothing falls into the top corner, so its mark sends nobody.
    if (c.markElsewhere) Piece(0, 0)->IsDropped = true;
    Blocks()->EndDrop();
    EXPECT_TRUE(lower->IsDropped) << "the piece over the falling one is not sent";
    EXPECT_EQ(upper->IsDropped, c.lowerFirst);
    EXPECT_FALSE(Piece(4, 7)->IsDropped);
    EXPECT_FALSE(Piece(4, 5)->IsDropped);
    EXPECT_FALSE(Piece(4, 2)->IsDropped) << "visited before the piece two below it was sent";
    EXPECT_FALSE(Piece(0, 0)->IsDropped);
  }
}

// Between two ends of a drop pieces fall, come, go, change places in the list and change cells
// more often than the end of a drop keeps count of; it keeps where every listed piece stands and
// reads only the pieces it sends, and must send exactly those a pass reading every piece sends
// (one that begins with a mark on, here on a corner nothing falls into, reads them all).
TEST_F(MatchBoardTest, AnEndOfADropSendsTheSamePiecesWhateverHappenedSinceTheLast) {
  struct Case {
    const char* name;
    void (*between)(int round);
  };
  const Case cases[] = {
      {"pieces fall a cell and the top refills",
       [](int) {
         if (Board()->DropCheck() || Board()->IsAbleToCreateBlock()) Board()->Drop();
         if (Board()->IsAbleToCreateBlock()) Board()->CreateBlock();
       }},
      {"a piece is taken", [](int round) { Remove(2 + round % 5, 8 - round); }},
      {"a piece goes to the end of the list",
       [](int round) {
         blocks::GameBlock* b = Piece(4, round);
         Blocks()->RemoveBlockFromList(b);
         Blocks()->AddBlock(b);
       }},
      {"a piece leaves its cell over one end of a drop and comes back before the next",
       [](int round) {
         static blocks::GameBlock* piece = nullptr;
         static board::GameTile* cell = nullptr;
         if (round % 2 == 0) {
           piece = Piece(4, 4);
           cell = Cell(4, 4);
           piece->ForgetTile();
         } else {
           piece->SetTile(cell);
         }
       }},
      {"pieces leave their cells and come back, time and again",
       [](int round) {
         blocks::GameBlock* a = Piece(3, round);
         blocks::GameBlock* b = Piece(5, round);
         board::GameTile* cellA = a->GetTile();
         board::GameTile* cellB = b->GetTile();
         for (int k = 0; k < 2100; ++k) {
           a->ForgetTile();
           b->ForgetTile();
           a->SetTile(cellA);
           b->SetTile(cellB);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Which pieces each end of a drop sends, by cell.
    auto play = [&](bool readEveryPiece) {
      engine::Random::Seed(7);
      Draw({}, Column());
      for (int y = 6; y <= 8; ++y) Remove(4, y);
      Remove(6, 7);
      std::vector<std::vector<bool>> sent;
      for (int round = 0; round < 6; ++round) {
        // As the drop step leaves them once it has moved what it sends.
        for (blocks::GameBlock* b : Blocks()->Blocks()) b->IsDropped = false;
        c.between(round);
        if (readEveryPiece) Piece(0, 0)->IsDropped = true;
        Blocks()->EndDrop();
        std::vector<bool> marks;
        for (int y = 0; y < 9; ++y)
          for (int x = 0; x < 9; ++x) marks.push_back(Piece(x, y) && Piece(x, y)->IsDropped);
        sent.push_back(marks);
      }
      return sent;
    };
    const auto kept = play(false);
    EXPECT_EQ(kept, play(true));
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                            [](const std::vector<bool>& m) { return std::find(m.begin(), m.end(), true) != m.end(); }))
        << "no piece was sent: the case shows nothing";
  }
}

// A piece that reaches the end of its way asks whether it can fall on: the answer must see every
// cell written since the board's picture was last read.
TEST_F(MatchBoardTest, APieceAtTheEndOfItsWaySeesTheBoardAsItIsNow) {
  struct Case {
    const char* name;
    void (*before)();
    void (*change)();
    bool fallsOn;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, [] {}, false},
      {"the cell below emptied", [] {}, [] { Remove(4, 8); }, true},
      {"the cell below filled", [] { Remove(4, 8); },
       [] { Blocks()->CreateBlockOn(Cell(4, 8), EID::NORMAL, EColor::RED, 1, 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw({}, Column());
    c.before();
    Board()->DropCheck();  // the picture is read
    c.change();
    blocks::GameBlock* piece = Piece(4, 7);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->IsDropAbleMaybe(), c.fallsOn) << "the case is not what it says";
    EXPECT_EQ(piece->MayFallOn(), c.fallsOn);
  }
}

// The board is still only while no piece is in a move or a fall, whichever piece it is.
TEST_F(MatchBoardTest, TheBoardIsStillOnlyWhileNoPieceMovesOrFalls) {
  auto still = [] { return Blocks()->IsMovingEnd() && !Blocks()->IsDropMoving(); };
  Draw({}, Column());
  ASSERT_TRUE(StepUntil(still, 300));
  Remove(4, 8);
  ASSERT_TRUE(Board()->DropCheck());
  Board()->Drop();
  EXPECT_TRUE(Blocks()->IsDropMoving()) << "the pieces sent down are falling";
  ASSERT_TRUE(StepUntil(still, 300));
  blocks::GameBlock* moved = Piece(2, 3);
  Remove(2, 4);
  ASSERT_TRUE(moved->Move(Cell(2, 4)));
  EXPECT_FALSE(Blocks()->IsMovingEnd()) << "a piece in a move";
  ASSERT_TRUE(StepUntil(still, 300));
  // A piece cleared in the middle of its move leaves the board still.
  moved = Piece(6, 3);
  Remove(6, 4);
  ASSERT_TRUE(moved->Move(Cell(6, 4)));
  EXPECT_FALSE(Blocks()->IsMovingEnd());
  Remove(6, 4);
  EXPECT_TRUE(Blocks()->IsMovingEnd());
}

TEST_F(MatchBoardTest, TheSameSeedGivesTheSameRefills) {
  auto refills = [&] {
    engine::Random::Seed(42);
    Draw({}, Column());
    for (int x = 0; x < 9; ++x) Remove(x, 0);
    Board()->CreateBlock();
    std::vector<int> colours;
    for (int x = 0; x < 9; ++x) colours.push_back(Piece(x, 0) ? static_cast<int>(Piece(x, 0)->Color()) : -1);
    return colours;
  };
  const auto first = refills();
  EXPECT_EQ(first, refills());
  EXPECT_EQ(std::count(first.begin(), first.end(), -1), 0);
}

TEST_F(MatchBoardTest, SpecialCellsRollTheirTable) {
  Draw({}, Column());
  auto* tables = engine::GameObject::Create("SpecialTileItemList")->AddComponent<board::SpecialTileItemList>();
  board::SpecialItemList list;
  list.specialItemStatuses.push_back({board::BlockInfo(EID::HORIZONTAL, EColor::NONE, 1, 0), 100});
  tables->specialItemLists = {list, list, list, list};
  Cell(2, 0)->IsSpecialTile = true;
  Cell(2, 0)->SpecialTileValue = 3;
  Remove(2, 0);
  Board()->CreateBlock();
  ASSERT_NE(Piece(2, 0), nullptr);
  EXPECT_EQ(Piece(2, 0)->ID(), EID::HORIZONTAL);
  EXPECT_NE(Piece(2, 0)->Color(), EColor::NONE) << "a colourless entry takes the pick's colour";
}

// Cells the drop never visits hold their pieces for good (here a board without START and END
// cells, as under a hole that no START feeds): such a piece is no falling piece, and it matches
// like a resting one.
TEST_F(MatchBoardTest, APieceTheDropNeverMovesMatchesOverAHole) {
  Draw({"", "", "", "PPP"});
  Remove(1, 4);
  Blocks()->EndDrop();  // as the drop state leaves
  EXPECT_TRUE(Blocks()->PopCheck(false)) << "the purple over the hole was read as falling";
}

// Board 9514: under its hole a plain cell that no START feeds falls sideways into a column that
// does refill. That cell's piece never moves; read as leaving while the column beside it falls,
// it drew the resting column's neighbour into sliding at its occupied cell, with every piece
// above that neighbour read as falling, a move that the drop can never make. Every piece the
// drop check sends must have left its cell once the drop has run.
TEST_F(MatchBoardTest, EveryPieceTheDropSendsLeavesItsCell) {
  engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
  LoadStage(9514);
  ASSERT_EQ(Cell(3, 3)->TileKind(), board::ETileKind::VOID);
  ASSERT_NE(Piece(3, 4), nullptr);
  for (int y = 5; y <= 8; ++y) Remove(2, y);  // the column beside the piece falls four cells
  int rounds = 0;
  // Each round as the drop state plays it: the check and one step on entry, refill, the
  // look-ahead marks as it leaves.
  for (; rounds < 40 && (Board()->DropCheck() || Board()->IsAbleToCreateBlock()); ++rounds) {
    std::vector<std::pair<blocks::GameBlock*, board::GameTile*>> sent;
    for (auto* b : Blocks()->Blocks())
      if (b->IsDropped) sent.emplace_back(b, b->GetTile());
    Board()->Drop();
    for (const auto& [piece, from] : sent)
      EXPECT_NE(piece->GetTile(), from) << "round " << rounds << ": the piece at (" << from->Matrix().x << ","
                                        << from->Matrix().y << ") was sent but stayed";
    if (Board()->IsAbleToCreateBlock()) Board()->CreateBlock();
    Blocks()->EndDrop();
  }
  EXPECT_LT(rounds, 40) << "the drop never settled";
  EXPECT_GT(rounds, 3) << "the column beside the hole did not fall";
}

// Board 9902, found by the play fuzzer: an END cell falling down, and diagonally below it an END
// cell falling up. Neither can send its piece straight on, so a piece slid from the first into
// the second could only slide back, and did, turn after turn: the board never came back to the
// player. A piece never slides into a cell that falls against its own cell's fall.
TEST_F(MatchBoardTest, NoPieceSlidesToAndFroBetweenEndsThatFallOppositeWays) {
  engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
  LoadStage(9902);
  ASSERT_EQ(Cell(7, 2)->TileKind(), board::ETileKind::END);
  ASSERT_EQ(Cell(7, 2)->DropDirection(), board::EDirection::DOWN);
  ASSERT_EQ(Cell(6, 3)->TileKind(), board::ETileKind::END);
  ASSERT_EQ(Cell(6, 3)->DropDirection(), board::EDirection::UP);
  ASSERT_NE(Piece(7, 2), nullptr);
  blocks::GameBlock* piece = Piece(7, 2);
  if (Piece(6, 3)) Remove(6, 3);
  const int rounds = SettleDrops(Board(), Blocks(), 40);
  EXPECT_LT(rounds, 40) << "the drop never settled";
  EXPECT_EQ(Piece(7, 2), piece) << "the piece left the end falling down for the one falling up";
  EXPECT_EQ(Piece(6, 3), nullptr);
}

// Board 9920, found by the play fuzzer: under a START column, an END cell falling down right
// over an END cell falling up. With the lower one empty, one drop step sent the upper piece down
// and then, visiting the lower END, straight back up: the piece above never got the cell it was
// marked for and the turn never ended. A block moves at most one cell a step, so the piece rests
// below and the column closes up behind it.
TEST_F(MatchBoardTest, NoPieceIsHandedBackBetweenEndsThatFallIntoEachOther) {
  engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
  LoadStage(9920);
  ASSERT_EQ(Cell(0, 2)->TileKind(), board::ETileKind::END);
  ASSERT_EQ(Cell(0, 2)->DropDirection(), board::EDirection::DOWN);
  ASSERT_EQ(Cell(0, 3)->TileKind(), board::ETileKind::END);
  ASSERT_EQ(Cell(0, 3)->DropDirection(), board::EDirection::UP);
  ASSERT_NE(Piece(0, 2), nullptr);
  blocks::GameBlock* piece = Piece(0, 2);
  blocks::GameBlock* above = Piece(0, 1);
  if (Piece(0, 3)) Remove(0, 3);
  Blocks()->EndDrop();  // as a drop state leaves: the piece above is marked to follow
  const int rounds = SettleDrops(Board(), Blocks(), 40);
  EXPECT_LT(rounds, 40) << "the drop never settled";
  EXPECT_EQ(Piece(0, 3), piece) << "the piece did not come to rest in the lower end";
  EXPECT_EQ(Piece(0, 2), above) << "the column above did not close up";
  EXPECT_NE(Piece(0, 0), nullptr);
}

// Board 9921, found by the play fuzzer: column 3's END walk climbs from the bottom of the second
// sub-map through its START cell and a hole into the first, past cells that lie first on the
// START's own path. The drop's waves climb each cell's first path, so they stop at the START and
// never visit the cells above the hole; those were read as falling all the same, and their pieces
// were sent sliding into the empty column beside them every step and never moved.
TEST_F(MatchBoardTest, EveryPieceTheDropSendsLeavesItsCellWhereAnEndWalkCrossesAStart) {
  engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
  LoadStage(9921);
  ASSERT_EQ(Cell(3, 8)->TileKind(), board::ETileKind::VOID);
  ASSERT_EQ(Cell(3, 9)->TileKind(), board::ETileKind::START);
  ASSERT_EQ(Cell(2, 2)->DropDirection(), board::EDirection::UP);
  for (int y = 3; y <= 5; ++y) Remove(2, y);  // the column beside, fed from nowhere, stands empty
  Blocks()->EndDrop();
  int rounds = 0;
  for (; rounds < 40 && (Board()->DropCheck() || Board()->IsAbleToCreateBlock()); ++rounds) {
    std::vector<std::pair<blocks::GameBlock*, board::GameTile*>> sent;
    for (auto* b : Blocks()->Blocks())
      if (b->IsDropped) sent.emplace_back(b, b->GetTile());
    Board()->Drop();
    for (const auto& [piece, from] : sent)
      EXPECT_NE(piece->GetTile(), from) << "round " << rounds << ": the piece at (" << from->Matrix().x << ","
                                        << from->Matrix().y << ") was sent but stayed";
    if (Board()->IsAbleToCreateBlock()) Board()->CreateBlock();
    Blocks()->EndDrop();
  }
  EXPECT_LT(rounds, 40) << "the drop never settled";
}

// Board 9922, found by the play fuzzer: a piece under a box and over a hole, and diagonally below
// it an END cell falling left into that hole, fed from nowhere. Slid down into the END, the piece
// could only slide back up into the cell it left, which the box above kept empty for it, and it
// did so step after step. A piece never slides into a cell whose fall leads back against the slide.
TEST_F(MatchBoardTest, NoPieceSlidesToAndFroBetweenACellOverAHoleAndAnEndFallingIntoIt) {
  engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
  LoadStage(9922);
  ASSERT_EQ(Cell(4, 6)->TileKind(), board::ETileKind::VOID);
  ASSERT_EQ(Cell(5, 6)->TileKind(), board::ETileKind::END);
  ASSERT_EQ(Cell(5, 6)->DropDirection(), board::EDirection::LEFT);
  ASSERT_NE(Piece(4, 5), nullptr);
  blocks::GameBlock* piece = Piece(4, 5);
  if (Piece(5, 6)) Remove(5, 6);
  Blocks()->EndDrop();
  const int rounds = SettleDrops(Board(), Blocks(), 40);
  EXPECT_LT(rounds, 40) << "the drop never settled";
  EXPECT_EQ(Piece(4, 5), piece) << "the piece over the hole left for the end falling into it";
  EXPECT_EQ(Piece(5, 6), nullptr);
}

// Board 9923, found by the play fuzzer: an END cell falling down over an END cell falling up,
// under a box that keeps anything from feeding them. While the board beside them still fell, every
// drop step handed a piece from one to the other and back, and its moves kept the turn going for
// good. Between two cells that fall straight into each other a piece only ever moves down (or
// right), so it comes to rest in the lower cell.
TEST_F(MatchBoardTest, NoPieceShuttlesBetweenTwoUnfedCellsThatFallIntoEachOther) {
  engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
  LoadStage(9923);
  ASSERT_EQ(Cell(4, 7)->DropDirection(), board::EDirection::DOWN);
  ASSERT_EQ(Cell(4, 8)->DropDirection(), board::EDirection::UP);
  ASSERT_NE(Piece(4, 7), nullptr);
  blocks::GameBlock* piece = Piece(4, 7);
  if (Piece(4, 6)) Remove(4, 6);
  if (Piece(4, 8)) Remove(4, 8);
  for (int y = 1; y <= 8; ++y) Remove(0, y);  // a column far off that takes a while to fill
  Blocks()->EndDrop();
  int moves = 0;
  board::GameTile* at = piece->GetTile();
  int rounds = 0;
  for (; rounds < 40 && (Board()->DropCheck() || Board()->IsAbleToCreateBlock()); ++rounds) {
    Board()->Drop();
    if (Board()->IsAbleToCreateBlock()) Board()->CreateBlock();
    Blocks()->EndDrop();
    if (piece->GetTile() != at) ++moves;
    at = piece->GetTile();
  }
  EXPECT_LT(rounds, 40) << "the drop never settled";
  EXPECT_GT(rounds, 4) << "the column far off did not fall";
  EXPECT_EQ(Piece(4, 8), piece) << "the piece did not come to rest in the lower cell";
  EXPECT_EQ(moves, 1) << "the piece went to and fro between the two cells";
}
