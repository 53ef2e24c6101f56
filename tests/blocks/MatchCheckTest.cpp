// The match check's answers where it takes shortcuts: a board with no line of three leaves every
// piece unmarked whether or not the flood ran, a line of three is never cut short, and the links
// it keeps between checks are read afresh for a board rebuilt in place (the same board object,
// its cells made anew): a board of the same number of cells but another shape numbers its
// neighbours differently, and links kept from the old one would break the new board's runs.
// Seeds whose cluster of one colour holds no line of three are passed over, which must not
// change which pieces a flood from a cell off the board takes in.
// A check that found no line is not repeated on a board that has not changed since, so each
// thing a line rests on is changed once after such a check: the next check must find the line.
#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "tests/blocks/MatchBoard.h"

namespace {

constexpr int kRed = 0;

bool AnyMarked() {
  for (blocks::GameBlock* b : blocks::BlockManager::GetInstance()->Blocks())
    if (b->IsMatchMark) return true;
  return false;
}

struct Drawn {
  const char* name;
  std::vector<std::string> rows;
  bool match;
  board::CellPos combining{-1, -1};  // a piece taken into a pair of specials, which never matches
};

struct Rebuild {
  const char* name;
  int mapSizeBefore, mapSizeAfter;
  std::vector<board::CellPos> redsAfter;
};

}  // namespace

TEST_F(MatchBoardTest, ANoMatchAnswerLeavesNoPieceMarkedAndALineOfThreeIsFound) {
  // Purple and orange: the fillers are of the other four colours.
  const std::vector<Drawn> cases = {
      {"two in a row", {"PP"}, false},
      {"an L of three", {"PP", "P"}, false},
      {"a square", {"PP", "PP"}, false},
      {"three with a gap", {"PPOP"}, false},
      {"a line whose last piece is paired", {"PPP"}, false, {2, 0}},
      {"a column whose first piece is paired", {"P", "P", "P"}, false, {0, 0}},
      {"a line of four, one end paired", {"PPPP"}, true, {3, 0}},
      {"three in a row", {"PPP"}, true},
      {"three down a column", {"O", "P", "P", "P"}, true},
      {"a line behind a square", {"PPP", "PP"}, true},
      {"two lines of two colours", {"PPPO", "OOOP"}, true},
      // The line's first piece never seeds; the rest of its cluster must.
      {"a line whose first piece is paired, joined from below", {"PPP", ".P"}, true, {0, 0}},
      {"a column whose first piece is paired, joined from the side", {"P", "PP", "P"}, true, {0, 0}},
  };
  for (const Drawn& c : cases) {
    Draw(c.rows);
    if (c.combining.x >= 0) Piece(c.combining.x, c.combining.y)->IsCombine = true;
    ASSERT_FALSE(AnyMarked()) << c.name;
    EXPECT_EQ(Blocks()->PopCheck(false), c.match) << c.name;
    if (!c.match) EXPECT_FALSE(AnyMarked()) << c.name << ": the flood's marks are taken back";
    Blocks()->ClearPopCondition();
  }
}

TEST_F(MatchBoardTest, ARebuiltBoardIsReadWithItsOwnLinks) {
  const std::vector<Rebuild> cases = {
      {"tall to wide, a run down the first column", 12, 21, {{0, 0}, {0, 1}, {0, 2}}},
      {"wide to tall, a run down the first column", 21, 12, {{0, 0}, {0, 1}, {0, 2}}},
      {"tall to wide, a run along the second row", 12, 21, {{3, 1}, {4, 1}, {5, 1}}},
  };
  // Every cell a filler (no match anywhere) but the given red pieces.
  auto filled = [](int mapSize, const std::vector<board::CellPos>& reds) {
    foundation::StageMapData r = PlainRecord();
    r.mapSize = mapSize;
    r.basicBlocks = {1000000, 1000001, 1000002, 1000003, 1000004, 1000005};
    r.tiles.assign(static_cast<size_t>(r.TileCount()), 30);
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x) {
        bool red = false;
        for (const board::CellPos& p : reds) red = red || (p.x == x && p.y == y);
        AddObject(r, x, y, 0, 0, red ? kRed : 2 * (x % 2) + (y % 2), 1);
      }
    return r;
  };
  for (const Rebuild& c : cases) {
    LoadRecord(filled(c.mapSizeBefore, {}));
    ASSERT_FALSE(Blocks()->PopCheck(false)) << c.name << ": the first board holds no match";
    Blocks()->ClearPopCondition();
    LoadRecord(filled(c.mapSizeAfter, c.redsAfter));
    ASSERT_EQ(Board()->Width() * Board()->Height(), 162) << c.name;
    EXPECT_TRUE(Blocks()->PopCheck(false)) << c.name;
    Blocks()->ClearPopCondition();
  }
}

TEST_F(MatchBoardTest, ACheckThatFoundNoLineLooksAgainOnceTheBoardChanges) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    void (*before)();
    void (*change)();
    std::vector<board::CellPos> group;  // the one group the next check gathers
  };
  const std::vector<board::CellPos> line = {{0, 0}, {1, 0}, {2, 0}};
  const Case cases[] = {
      {"the third piece turns purple", {"PPO"}, [] {},
       [] { Piece(2, 0)->Setting(blocks::EColor::PURPLE, blocks::EID::NORMAL, 1, 0); }, line},
      {"a piece of the line stops moving", {"PPP"}, [] { Piece(1, 0)->MoveShuffle(Cell(1, 0)); },
       [] { ASSERT_TRUE(StepUntil([] { return !Piece(1, 0)->IsMoving(); })); }, line},
      // Nothing but motion changed, so the cells are read as the last check read them: the group
      // must still take in every piece joined to the line.
      {"a piece of a line with a piece below stops moving", {"PPP", ".P"},
       [] { Piece(1, 0)->MoveShuffle(Cell(1, 0)); },
       [] { ASSERT_TRUE(StepUntil([] { return !Piece(1, 0)->IsMoving(); })); },
       {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
      {"the shown window comes back over the line", {"PPP"},
       [] { Board()->preViewMap_leftTopTile_matrix = {1, 0}; },
       [] { Board()->preViewMap_leftTopTile_matrix = {0, 0}; }, line},
      {"a purple piece takes the third cell", {"PPO"}, [] {},
       [] {
         Remove(2, 0);
         auto* b = Blocks()->CreateBlockOn(Cell(2, 0), blocks::EID::NORMAL, blocks::EColor::PURPLE, 1, 0);
         ASSERT_NE(b, nullptr);
       },
       line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.rows);
    c.before();
    ASSERT_FALSE(Blocks()->PopCheck(false));
    ASSERT_FALSE(Blocks()->PopCheck(false)) << "an unchanged board found a line";
    c.change();
    EXPECT_TRUE(Blocks()->PopCheck(false));
    EXPECT_EQ(Blocks()->PopGroupCount(), 1u);
    for (const board::CellPos& p : c.group) EXPECT_TRUE(Piece(p.x, p.y)->IsMatchMark) << p.x << "," << p.y;
    Blocks()->ClearPopCondition();
  }
}

TEST_F(MatchBoardTest, APieceOffTheBoardFloodsAsIfEveryPieceHadSeeded) {
  // A lone purple piece on the board, and two off it whose cells see it as their right-hand
  // neighbour: the board piece is listed first, so its flood takes it before theirs can. An
  // orange line elsewhere makes the check flood at all.
  Draw({"P", "", "", "", "....OOO"});
  auto offBoard = [] {
    auto* cell = engine::GameObject::Create("Cell")->AddComponent<board::GameTile>();
    cell->Setting({0, 0}, board::ETileKind::NORMAL, board::EDirection::DOWN);
    return cell;
  };
  board::GameTile* beside = offBoard();
  board::GameTile* further = offBoard();
  beside->ConnectTile(Cell(0, 0), board::EDirection::RIGHT);
  beside->ConnectTile(further, board::EDirection::LEFT);
  further->ConnectTile(beside, board::EDirection::RIGHT);
  for (board::GameTile* cell : {beside, further})
    ASSERT_NE(Blocks()->CreateBlockOn(cell, blocks::EID::NORMAL, blocks::EColor::PURPLE, 1, 0), nullptr);
  EXPECT_TRUE(Blocks()->PopCheck(false));
  EXPECT_EQ(Blocks()->PopGroupCount(), 1u) << "the board piece joined the pair off the board";
  Blocks()->ClearPopCondition();
}
