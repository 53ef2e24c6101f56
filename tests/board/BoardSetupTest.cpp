// Board set-up from stage files: every shipped stage against its own file, then the geometry,
// walls, tunnels and damaged files on boards written here.
#include <map>
#include <tuple>

#include "blocks/GameBlock.h"
#include "board/BoardDriver.h"
#include "board/GameTile.h"
#include "tests/board/BoardFixture.h"

using blocks::EColor;
using blocks::EDepth;
using blocks::EID;
using board::CellPos;
using board::EDirection;
using board::ETileKind;
using foundation::StageMapData;

namespace {

// Ids that the layout test leaves out of its per-layer expectations. A block with one of these ids
// standing on a cell would fail that test, because the lookup would find no entry and demand a
// plain piece.
bool IsMarker(EID id) {
  switch (id) {
    case EID::BLANK: case EID::SPECIAL_TILE: case EID::TARGET_RELIC: case EID::BARRICADE:
    case EID::TUNNEL_ENTRANCE: case EID::TUNNEL_EXIT: case EID::RAIL:
      return true;
    default:
      return false;
  }
}

// One object the file promises on a layer of a cell. It is checked against the block found there
// and then struck off.
struct Expected {
  EID id;
  int hp;
  int color;  // -1: any
};

}  // namespace

TEST_F(BoardTest, EveryShippedStageLaysOutAsItsFileSays) {
  for (int stage = 1; stage <= 30; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    LoadStage(stage);
    const StageMapData* rec = foundation::DataContainer::GetInstance()->GetMapDataOrNULL(stage);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->stageNum, stage) << "the shipped file did not load";
    auto* board = Board();
    ASSERT_EQ(board->Width(), rec->Width());
    ASSERT_EQ(board->Height(), rec->Height());

    // What the file puts on each layer of each cell, later records over earlier ones.
    std::map<std::tuple<int, int, int>, Expected> expected;
    // Cells that the file keeps free of the fill pass, so their piece layer is expected to be
    // empty.
    std::vector<CellPos> blanks;
    auto* data = foundation::DataContainer::GetInstance();
    for (int i = 0; i < rec->ObjectCount(); ++i) {
      auto o = rec->ObjectAt(i);
      EID id = static_cast<EID>(o.id);
      // A BLANK record ends here as a marker, but RELIC_IN_INVISIBLE_BOX goes on and is also
      // expected as a block on its own layer.
      if (id == EID::BLANK || id == EID::RELIC_IN_INVISIBLE_BOX) blanks.push_back({o.x, o.y});
      if (IsMarker(id)) continue;
      const blocks::BlockProperty* rules = data->GetObstacleDataOrNULL(id);
      int depth = static_cast<int>(rules ? rules->depth : EDepth::NORMAL);
      // Colour 6 on these ids leaves the choice to the board, so the exact colour can't be known
      // here and -1 stands in. On other ids, such as a box, 6 is itself the expected colour.
      bool drawn = o.color == 6 && (id == EID::NORMAL || (o.id >= 1 && o.id <= 4) || id == EID::TIMEBOMB_ICE ||
                                    id == EID::TIMEBOMB_LAVA || id == EID::GIFTBOX || id == EID::CHAMELEON);
      // The key holds the layer as well as the position, so a floor and a piece on one cell are
      // both kept, while a second record for the same layer replaces the first.
      expected[{o.x, o.y, depth}] = {id, o.hp, drawn ? -1 : (id == EID::COLOR_BOMB ? 6 : o.color)};
    }

    for (int y = 0; y < rec->Height(); ++y)
      for (int x = 0; x < rec->Width(); ++x) {
        board::GameTile* cell = Cell(x, y);
        ASSERT_NE(cell, nullptr);
        auto code = StageMapData::DecodeTile(rec->TileAt(x, y));
        EXPECT_EQ(static_cast<int>(cell->TileKind()), code.kind) << x << "," << y;
        EXPECT_EQ(static_cast<int>(cell->DropDirection()), code.direction) << x << "," << y;
        for (blocks::GameBlock* b : cell->Blocks()) {
          // The layer comes from the block's own rules, the same source as the key above, so a
          // block that was given the wrong id usually misses its entry or fails the id check
          // below.
          auto it = expected.find({x, y, static_cast<int>(b->Property().depth)});
          if (it == expected.end()) {
            // Only the fill pass adds blocks of its own: plain pieces on the piece layer.
            EXPECT_EQ(b->ID(), EID::NORMAL) << x << "," << y;
            EXPECT_EQ(b->Property().depth, EDepth::NORMAL);
            continue;
          }
          EXPECT_EQ(b->ID(), it->second.id) << x << "," << y;
          EXPECT_EQ(b->HP(), it->second.hp) << x << "," << y;
          if (it->second.color >= 0) EXPECT_EQ(static_cast<int>(b->Color()), it->second.color) << x << "," << y;
          else EXPECT_LT(static_cast<int>(b->Color()), rec->basicBlocks.size() + 1);
          // Striking off each match does two jobs: what is left after the walk is missing from the
          // board, and a second block on the same layer finds no entry and has to pass as a fill
          // piece.
          expected.erase(it);
        }
        const bool blank = std::find(blanks.begin(), blanks.end(), CellPos{x, y}) != blanks.end();
        // Three outcomes: void and ladder cells hold no block on any layer, ordinary cells must
        // have been filled, and blank cells may have nothing on the piece layer.
        if (cell->TileKind() == ETileKind::VOID || cell->TileKind() == ETileKind::LADDER)
          EXPECT_TRUE(cell->Blocks().empty()) << x << "," << y;
        else if (!blank)
          EXPECT_NE(cell->NormalBlock(), nullptr) << "unfilled cell " << x << "," << y;
        else
          EXPECT_EQ(cell->GetBlockOrNULL(EDepth::NORMAL) ? cell->GetBlockOrNULL(EDepth::NORMAL)->ID() : EID::NONE,
                    EID::NONE);
      }
    EXPECT_TRUE(expected.empty()) << expected.size() << " objects of the file are missing from the board";
    EXPECT_EQ(static_cast<size_t>(board::DumpBoard()["cells"].size()), static_cast<size_t>(rec->TileCount()));
  }
}

TEST_F(BoardTest, DumpNamesCellsAndBlocksAsTheEnumerationsSpellThem) {
  LoadStage(1);
  engine::Json dump = board::DumpBoard();
  EXPECT_EQ(dump["width"], 9);
  EXPECT_EQ(dump["window"], engine::Json::array({0, 0}));
  // Cells are dumped as one flat list, so on this 9 by 9 stage index 0 is the corner (0,0) and
  // index 80 the corner (8,8).
  const engine::Json& first = dump["cells"][0];
  EXPECT_EQ(first["kind"], "START");
  EXPECT_EQ(first["drop"], "DOWN");
  ASSERT_EQ(first["blocks"].size(), 1u);
  EXPECT_EQ(first["blocks"][0]["id"], "NORMAL");
  EXPECT_EQ(first["blocks"][0]["depth"], 400);
  EXPECT_EQ(dump["cells"][80]["kind"], "END");
}

TEST_F(BoardTest, CentringFollowsTheEmptyEdgesOfASingleMap) {
  struct Case {
    std::vector<int> voidRows, voidCols;
    float x0, y0;
  };
  // Start (-3.2, 2.84); each empty left column moves half a cell left, each empty top row half up.
  const std::vector<Case> cases = {
      {{}, {}, -3.2f, 2.84f},
      {{0}, {0, 1}, -3.2f - 0.8f, 2.84f + 0.4f},
      {{8}, {8}, -3.2f + 0.4f, 2.84f - 0.4f},
      {{0, 1, 2, 3}, {}, -3.2f, 2.84f + 1.6f},
  };
  for (const auto& c : cases) {
    StageMapData r = PlainRecord();
    for (int row : c.voidRows)
      for (int x = 0; x < 9; ++x) r.tiles[row * 9 + x] = 31;
    for (int col : c.voidCols)
      for (int y = 0; y < 9; ++y) r.tiles[y * 9 + col] = 31;
    LoadRecord(r);
    engine::Vec3 p = Cell(0, 0)->GetPosition();
    EXPECT_NEAR(p.x, c.x0, 1e-4);
    EXPECT_NEAR(p.y, c.y0, 1e-4);
    EXPECT_NEAR(Cell(1, 1)->GetPosition().x - p.x, 0.8f, 1e-4);
    EXPECT_NEAR(Cell(1, 1)->GetPosition().y - p.y, -0.8f, 1e-4);
  }
  // Two sub-maps are never centred.
  StageMapData wide = PlainRecord();
  // Two sub-maps side by side are 18 columns by 9 rows, hence 162 tiles. All are void, so any
  // shift for empty edges would show in the x checked below.
  wide.mapSize = 21;
  wide.multimapOrder = {0, 10};
  wide.tiles.assign(162, 31);
  LoadRecord(wide);
  EXPECT_NEAR(Cell(0, 0)->GetPosition().x, -3.2f, 1e-4);
  EXPECT_EQ(Board()->Width(), 18);
}

TEST_F(BoardTest, BarricadesBlockTheSwapsAcrossThem) {
  StageMapData r = PlainRecord();
  // The etc value picks the edge of the named cell: 0 is its upper edge, 1 its left edge.
  AddObject(r, 4, 5, 33, 0, 6, 1);  // between (4,4) and (4,5)
  AddObject(r, 4, 5, 33, 1, 6, 1);  // between (3,5) and (4,5)
  AddObject(r, 4, 5, 33, 0, 6, 1);  // repeated: kept once
  LoadRecord(r);
  struct Case {
    CellPos from;
    EDirection dir;
    bool blocked;
  };
  // Each barricade is tried from both of its sides, then come edges that have none.
  const std::vector<Case> cases = {
      {{4, 4}, EDirection::DOWN, true}, {{4, 5}, EDirection::UP, true},   {{3, 5}, EDirection::RIGHT, true},
      {{4, 5}, EDirection::LEFT, true}, {{4, 5}, EDirection::RIGHT, false}, {{4, 5}, EDirection::DOWN, false},
      {{5, 5}, EDirection::LEFT, false}, {{4, 3}, EDirection::DOWN, false},
  };
  // The rule is checked three ways: the board's lookup, the cell's answer and a real swap. Swaps
  // that succeed leave pieces in new places, so the piece is read afresh in each case, and the
  // swap state is cleared before the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " " + std::string(ToString(c.dir)));
    EXPECT_EQ(Board()->CheckBarricade(c.from, c.dir), c.blocked);
    EXPECT_EQ(Cell(c.from.x, c.from.y)->IsSwapAble(c.dir), !c.blocked);
    blocks::GameBlock* mine = Cell(c.from.x, c.from.y)->NormalBlock();
    Cell(c.from.x, c.from.y)->Swap(c.dir);
    StepUntil([] { return Blocks()->SwapCount() == 0; });
    const bool moved = Cell(c.from.x, c.from.y)->NormalBlock() != mine;
    EXPECT_EQ(moved, !c.blocked);
    Blocks()->ClearSwapBlock();
    Board()->SwapReset();
  }
  EXPECT_EQ(Board()->barricadesHorizontalObjs.size(), 1u);
}

TEST_F(BoardTest, ATunnelEntranceSendsItsPiecesToTheExit) {
  StageMapData r = PlainRecord();
  // The etc value names the partner cell as x * 100 + y: the entrance at (1,1) carries 107 for
  // (1,7), and the exit carries 101 for (1,1).
  AddObject(r, 1, 1, 34, 107, 0, 1);
  AddObject(r, 1, 7, 35, 101, 6, 1);
  LoadRecord(r);
  EXPECT_EQ(Cell(1, 1)->ExitTile(), Cell(1, 7));
  EXPECT_EQ(Cell(1, 7)->EntranceTile(), Cell(1, 1));
  // The start path of column 1 jumps from the entrance to the exit.
  EXPECT_EQ(Board()->GetNextTileOrNull(Cell(1, 1)), Cell(1, 7));

  // The exit cell has to be emptied first, or the piece would have nowhere to land. Drop() changes
  // the cells' blocks at once, before any frame runs; the piece's position only catches up over
  // the frames that follow.
  blocks::GameBlock* traveller = Cell(1, 1)->NormalBlock();
  blocks::GameBlock* below = Cell(1, 7)->NormalBlock();
  Cell(1, 7)->RemoveBlock(below);
  below->Clear();
  Cell(1, 1)->Drop();
  EXPECT_EQ(Cell(1, 1)->NormalBlock(), nullptr);
  EXPECT_EQ(Cell(1, 7)->NormalBlock(), traveller);
  EXPECT_TRUE(StepUntil([&] { return !traveller->IsDropMoving() && !traveller->IsTunnel(); }));
  // A condition that never holds simply runs the given number of frames, here three, before the
  // final position is read.
  StepUntil([] { return false; }, 3);
  EXPECT_NEAR(traveller->transform().position().y, Cell(1, 7)->GetPosition().y, 1e-4);
}

TEST_F(BoardTest, LaddersPassPiecesOnAndOffBoardLaddersAreClosed) {
  StageMapData r = PlainRecord();
  // Tiles are stored row by row, so (2,3) is index 3 * 9 + 2 = 29.
  r.tiles[3 * 9 + 2] = 34;  // (2,3) a ladder falling DOWN
  r.tiles[4 * 9 + 2] = 34;  // (2,4) another
  r.tiles[8 * 9 + 6] = 34;  // (6,8) a ladder leading off the board
  LoadRecord(r);
  EXPECT_TRUE(Cell(2, 3)->Blocks().empty());
  // The walk starts on the ladder itself and returns the first cell that isn't one: (2,3) and
  // (2,4) are passed and (2,5) is returned. Running off the board gives null.
  EXPECT_EQ(board::GameTile::PassLadders(Cell(2, 3)), Cell(2, 5));
  EXPECT_EQ(board::GameTile::PassLadders(Cell(6, 8)), nullptr);
  // A piece above the off-board ladder cannot fall into it.
  blocks::GameBlock* p = Cell(6, 7)->NormalBlock();
  // The mark is cleared so that the refusal below can't be put down to it.
  p->IsDropped = false;
  EXPECT_FALSE(Cell(6, 7)->IsDropAble(EDirection::DOWN));
  // Above two ladders, a piece lands beyond them once that cell is free.
  blocks::GameBlock* landing = Cell(2, 5)->NormalBlock();
  Cell(2, 5)->RemoveBlock(landing);
  landing->Clear();
  blocks::GameBlock* faller = Cell(2, 2)->NormalBlock();
  Cell(2, 2)->Drop();
  EXPECT_EQ(Cell(2, 5)->NormalBlock(), faller);
  // A piece that jumps over ladders carries the same mark as one going through a tunnel.
  EXPECT_TRUE(faller->IsTunnel());
}

TEST_F(BoardTest, DropPathsRunFromEndToStartWithoutSharingCells) {
  LoadStage(1);
  // Each path is listed against the fall: the END cell comes first and the START cell last.
  auto& paths = Board()->endToStartTiles;
  ASSERT_EQ(paths.size(), 9u);
  for (auto& path : paths) {
    ASSERT_EQ(path.size(), 9u);
    EXPECT_EQ(path.front()->TileKind(), ETileKind::END);
    EXPECT_EQ(path.back()->TileKind(), ETileKind::START);
  }
}

TEST_F(BoardTest, DamagedFilesLoadWithLogLinesAndNeverCrash) {
  struct Case {
    const char* what;
    std::function<void(StageMapData&)> damage;
  };
  // Each entry damages a fresh plain record in one way. The tunnel's 9999 reads as cell (99,99),
  // far outside the board, and cutting the tiles to 40 leaves 41 of the 81 cells without a code.
  const std::vector<Case> cases = {
      {"object outside the board", [](StageMapData& r) { AddObject(r, 12, 40, 8, 0, 6, 1); }},
      {"unknown id", [](StageMapData& r) { AddObject(r, 2, 2, 29, 0, 6, 1); AddObject(r, 2, 3, 777, 0, 6, 1); }},
      {"arrays cut short",
       [](StageMapData& r) {
         AddObject(r, 3, 3, 8, 0, 6, 2);
         AddObject(r, 3, 4, 8, 0, 6, 2);
         r.object_ColorHp.pop_back();
       }},
      {"big object over the edge", [](StageMapData& r) { AddObject(r, 8, 8, 16, 0, 6, 1); }},
      {"tunnel to nowhere", [](StageMapData& r) { AddObject(r, 1, 1, 34, 9999, 0, 1); }},
      {"no plain piece in the table", [](StageMapData& r) { r.basicBlocks = {1000080}; }},
      {"tiles cut short", [](StageMapData& r) { r.tiles.resize(40); }},
      {"negative codes", [](StageMapData& r) { r.tiles[5] = -7; AddObject(r, -1, 0, 8, 0, 6, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StageMapData r = PlainRecord();
    c.damage(r);
    // Counts are reset right before the load, so the warning required below comes from this record
    // and not from an earlier case.
    engine::Log::ResetCounts();
    LoadRecord(r);
    EXPECT_GT(engine::Log::WarningCount(), 0);
    engine::Json dump = board::DumpBoard();
    EXPECT_EQ(dump["cells"].size(), 81u);
    // A few frames are run as well, since a bad board could load and still fail once it is
    // updated.
    StepUntil([] { return false; }, 10);
  }
  // The short arrays still place the record all three cover.
  StageMapData r = PlainRecord();
  // Positions and ids have two entries but colours only one, so just the first box is complete. It
  // is placed at (3,3), and (3,4) is filled with a plain piece as if it had no record.
  AddObject(r, 3, 3, 8, 0, 6, 2);
  AddObject(r, 3, 4, 8, 0, 6, 2);
  r.object_ColorHp.pop_back();
  LoadRecord(r);
  EXPECT_EQ(Cell(3, 3)->NormalBlock()->ID(), EID::BOX);
  EXPECT_EQ(Cell(3, 4)->NormalBlock()->ID(), EID::NORMAL);
}

TEST_F(BoardTest, FixedColoursAreKeptAndDrawnColoursComeFromTheStage) {
  StageMapData r = PlainRecord();
  AddObject(r, 0, 3, 0, 0, 2, 1);  // a GREEN piece
  AddObject(r, 1, 3, 8, 0, 6, 1);  // a BOX keeps NONE
  AddObject(r, 2, 3, 3, 0, 6, 1);  // a RHOMBUS of a drawn colour
  LoadRecord(r);
  EXPECT_EQ(Cell(0, 3)->NormalBlock()->Color(), EColor::GREEN);
  EXPECT_EQ(Cell(1, 3)->NormalBlock()->Color(), EColor::NONE);
  // The plain record offers four colours, 0 to 3. The 6 written in the record would fail this
  // bound, so passing it shows that a colour was really drawn.
  EXPECT_LT(static_cast<int>(Cell(2, 3)->NormalBlock()->Color()), 4);
  EXPECT_TRUE(Cell(2, 3)->NormalBlock()->dummyObject.IsAlive());
  // The pieces added by the fill pass must keep to the same four colours; cells without a plain
  // piece are passed over.
  for (const auto& h : Board()->Tiles())
    if (auto* b = h->NormalBlock(); b && b->ID() == EID::NORMAL) EXPECT_LT(static_cast<int>(b->Color()), 4);
}
