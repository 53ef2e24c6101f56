// The match check keeps what it learnt of the board's links between checks. A board rebuilt in
// place (the same board object, its cells made anew) must be read afresh: a board of the same
// number of cells but another shape numbers its neighbours differently, and links kept from the
// old one would break the new board's runs.
#include <vector>

#include "tests/blocks/MatchBoard.h"

namespace {

constexpr int kRed = 0;

struct Rebuild {
  const char* name;
  int mapSizeBefore, mapSizeAfter;
  std::vector<board::CellPos> redsAfter;
};

}  // namespace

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
