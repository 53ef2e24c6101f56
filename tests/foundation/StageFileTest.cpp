/*
 * Checks how stage maps are decoded, validated, loaded and written back. The first tests work on
 * packed integer codes and on StageMapData filled by hand; later ones pass JSON text to
 * ReadStageText, or write files into scratch assets for LoadMapData to find. Many broken boards
 * are one sound JSON text with a single piece swapped, so a refusal can be traced to that piece. A
 * refused stage must log its file and field and then play the base map, so LoadBaseMapData has to
 * run before LoadMapData.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DataTestAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/ResourceLoader.h"
#include "foundation/StageMapData.h"

namespace foundation {
namespace {

using testing::ScratchAssets;

TEST(StageCodes, UnpackAsTheFileFormatPacksThem) {
  // The tens digit is the direction and the units digit the kind: 32 is direction 3, kind 2, and
  // 13 is direction 1, kind 3.
  auto tile = StageMapData::DecodeTile(32);
  EXPECT_EQ(tile.kind, 2);  // START
  EXPECT_EQ(tile.direction, 3);  // DOWN
  tile = StageMapData::DecodeTile(13);
  EXPECT_EQ(tile.kind, 3);
  EXPECT_EQ(tile.direction, 1);

  // The sum is 120086: 120086 / 10000 gives count 12, and the remaining 86 splits into id 8 and
  // color 6.
  auto mission = StageMapData::DecodeMission(12 * 10000 + 8 * 10 + 6);
  EXPECT_EQ(mission.count, 12);
  EXPECT_EQ(mission.id, 8);
  EXPECT_EQ(mission.color, 6);

  auto block = StageMapData::DecodeBasicBlock(StageMapData::EncodeBasicBlock(0, 4, 35));
  EXPECT_EQ(block.id, 0);
  EXPECT_EQ(block.color, 4);
  EXPECT_EQ(block.weight, 35);

  auto sub = StageMapData::DecodeSubMap(10);
  EXPECT_EQ(sub.mx, 1);
  EXPECT_EQ(sub.my, 0);

  // A rail at (4, 5), order 3, removed at the end, power 2, kind 7.
  auto rail = StageMapData::DecodeObject(405, 31037, 207);
  // The three codes are x * 100 + y, etc * 1000 + id and color * 100 + hp. So 405 is cell (4,5),
  // 31037 is etc 31 with id 37, and 207 is color 2 with hp 7.
  EXPECT_EQ(rail.x, 4);
  EXPECT_EQ(rail.y, 5);
  EXPECT_EQ(rail.id, 37);
  EXPECT_EQ(rail.etc, 31);
  EXPECT_EQ(rail.color, 2);
  EXPECT_EQ(rail.hp, 7);

  // A tunnel from (2, 4) to (2, 8) as the editor writes it.
  auto exit = StageMapData::DecodeObject(208, StageMapData::EncodeEtcID(35, 204), 601);
  // A tunnel end keeps its partner's cell in etc: 204 * 1000 + 35 is 204035, whose etc 204 splits
  // once more into x 2 and y 4.
  EXPECT_EQ(exit.etc / 100, 2);
  EXPECT_EQ(exit.etc % 100, 4);
  EXPECT_EQ(StageMapData::EncodeEtcID(34, 208), 208 * 1000 + 34);
}

TEST(StageCodes, BoardGeometryFollowsMapSize) {
  StageMapData m;
  // The tens digit counts blocks of 9 columns and the units digit blocks of 9 rows: 23 gives 2 * 9
  // = 18 by 3 * 9 = 27, which is 486 tiles.
  m.mapSize = 23;
  m.tiles.assign(486, 30);
  // Tiles run row by row, so (5,10) is index 10 * 18 + 5 = 185.
  m.tiles[185] = 31;
  EXPECT_EQ(m.Width(), 18);
  EXPECT_EQ(m.Height(), 27);
  EXPECT_EQ(m.TileCount(), 486);
  EXPECT_EQ(m.TileAt(5, 10), 31);
  // One past the right edge. Without a check on x, index 18 would silently read the first tile of
  // the next row.
  EXPECT_EQ(m.TileAt(18, 0), -1);
  EXPECT_EQ(m.TileAt(-1, 0), -1);
}

TEST(StageCodes, ObjectArraysAreReadUpToTheShortestOrTheFirstMinusOne) {
  StageMapData m;
  m.object_XY = {305, 306, 307, 308};
  m.object_EtcID = {8, 8, 8};
  m.object_ColorHp = {602, 602, 602, 602};
  EXPECT_EQ(m.ObjectCount(), 3);
  // The -1 at index 2 ends the list, so the valid entry after it is not counted.
  m.object_EtcID = {8, 8, -1, 8};
  EXPECT_EQ(m.ObjectCount(), 2);
  auto box = m.ObjectAt(0);
  EXPECT_EQ(box.x, 3);
  EXPECT_EQ(box.y, 5);
  EXPECT_EQ(box.color, 6);
  EXPECT_EQ(box.hp, 2);
}

TEST(StageFiles, EveryShippedStageAndTheBaseMapLoadCleanly) {
  engine::Runtime::Reset();
  std::vector<std::string> names = engine::Resources::List("MapData");
  int stages = 0;
  for (const std::string& name : names) {
    if (name == "README") continue;
    SCOPED_TRACE(name);
    auto text = engine::Resources::LoadText("MapData/" + name);
    ASSERT_TRUE(text);
    // Taken anew for each file, so an error is charged to the file that caused it.
    int before = engine::Log::ErrorCount();
    StageMapData m;
    EXPECT_TRUE(DataContainer::ReadStageText(*text, "MapData/" + name, m));
    EXPECT_EQ(engine::Log::ErrorCount(), before);
    EXPECT_FALSE(m.Missions().empty()) << "a stage without a mission can never be won";
    EXPECT_GT(m.moveCount, 0);
    ++stages;
  }
  // The base map is one of the names, so at least one real stage must be there too; an empty
  // listing would otherwise pass without checking anything.
  EXPECT_GE(stages, 2);
}

TEST(StageFiles, InitDataOverTheShippedAssetsLogsNoError) {
  engine::Runtime::Reset();
  int before = engine::Log::ErrorCount();
  DataContainer data;
  data.InitData();
  // The mission table reads every stage file.
  EXPECT_EQ(data.GetMissionID().size(), static_cast<size_t>(DataContainer::ReleasedStageCount()) + 1);
  EXPECT_EQ(engine::Log::ErrorCount(), before);
  // The comparisons above could also hold for an asset folder with hardly a stage in it, so a
  // lower bound is needed.
  EXPECT_GE(DataContainer::ReleasedStageCount(), 30);
}

// Each broken file is logged naming file and field, and the stage plays the base map instead.
struct BrokenStage {
  // Becomes the test's name once its other characters are replaced, so it must be unique within
  // the table.
  const char* what;
  const char* text;
  // Text that must appear in the same log line as the file name. It may run on into the reason, as
  // in "basicBlocks (empty)", to pin down which check refused the stage.
  const char* field;
};

// A sound 9 by 9 board with 30 moves. The boards built below have 20, so the move count tells
// which of the two is being played.
const char* kBase =
    R"({"stageNum":0,"moveCount":30,"mapSize":11,"basicBlocks":[1000000,1000001,1000002],"multimapOrder":[0],"tiles":[)"
    "30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,"
    "30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,30,"
    "30,30,30,30,30,30,30,30,30"
    R"(],"missions":[200000],"object_XY":[],"object_EtcID":[],"object_ColorHp":[]})";

class BrokenStageTest : public ::testing::TestWithParam<BrokenStage> {};

TEST_P(BrokenStageTest, FallsBackToACopyOfTheBaseMap) {
  engine::Runtime::Reset();
  ScratchAssets assets;
  assets.Write("MapData/Base_Mapdata.json", kBase);
  assets.Write("MapData/0007.json", GetParam().text);
  DataContainer data;
  data.LoadBaseMapData();
  // Throws away the lines logged so far, so the search below sees only what loading stage 7
  // logged.
  engine::Log::TakeRecent();
  int before = engine::Log::ErrorCount();
  data.LoadMapData(7);
  EXPECT_GT(engine::Log::ErrorCount(), before);
  bool named = false;
  for (const auto& line : engine::Log::TakeRecent())
    named |= line.find("MapData/0007") != std::string::npos && line.find(GetParam().field) != std::string::npos;
  EXPECT_TRUE(named) << "no log line names the file and " << GetParam().field;
  StageMapData* m = data.GetMapDataOrNULL(7);
  ASSERT_NE(m, nullptr);
  // 30 can only come from the base map, as none of the broken texts holds that move count.
  EXPECT_EQ(m->moveCount, 30);
  EXPECT_EQ(m->tiles, data.GetBaseData().tiles);
}

// Builds a 9 by 9 board of 81 plain tiles, with extra pasted in as further JSON members. There is
// no basicBlocks unless extra brings it, so a board made directly from this may have more than one
// problem; the broken-stage test only looks for the named one.
std::string Board(const std::string& extra) {
  std::string tiles;
  for (int i = 0; i < 81; ++i) tiles += (i ? ",30" : "30");
  return R"({"stageNum":7,"moveCount":20,"mapSize":11,"multimapOrder":[0],"tiles":[)" + tiles + "]," + extra + "}";
}

const std::string kUnknownObject = Board(R"("missions":[100000],"object_XY":[305],"object_EtcID":[29],"object_ColorHp":[601])");
// 109996 splits into count 10, id 999 and color 6.
const std::string kUnknownMission = Board(R"("missions":[109996])");
// 1205 is cell (12,5), while the columns of this board run from 0 to 8.
const std::string kOffBoard = Board(R"("missions":[100000],"object_XY":[1205],"object_EtcID":[8],"object_ColorHp":[601])");
// Board("") is not valid JSON and only serves to find the first tile, which stands at the same
// offset in both texts. Overwriting two characters turns 30 into 57, that is direction 5, kind 7.
const std::string kBadTile = Board(R"("missions":[100000])").replace(Board("").find("30,30"), 2, "57");

// A sound board with one field changed: each of these is refused for that field alone.
std::string SoundBoardWith(const std::string& from, const std::string& to) {
  std::string text = Board(R"("basicBlocks":[1000000,1000001,1000002],"missions":[100000])");
  // Only the first match is replaced. An empty from matches at position 0 and changes nothing, so
  // SoundBoardWith("", "") is the sound board itself; a text that does not occur makes replace
  // throw std::out_of_range.
  return text.replace(text.find(from), from.size(), to);
}
// The sound board with cell i's code changed, one pair of cell and code after another.
std::string SoundBoardWithTiles(std::initializer_list<std::pair<int, const char*>> cells) {
  std::string text = SoundBoardWith("", "");
  // The 9 is the length of the searched text, which puts the offset on the first digit of cell 0.
  const size_t tiles = text.find(R"("tiles":[)") + 9;
  // Each cell takes three characters, two digits and a comma, so a code must be exactly two
  // characters or the cells after it shift. One-digit codes are padded with a space, which JSON
  // allows before a number.
  for (const auto& [cell, code] : cells) text.replace(tiles + 3 * static_cast<size_t>(cell), 2, code);
  return text;
}
const std::string kMovesOverflowScore = SoundBoardWith(R"("moveCount":20)", R"("moveCount":2684355)");
// The comma goes with the member, or the text would no longer be JSON and would be refused for
// that instead.
const std::string kNoMoveCount = SoundBoardWith(R"("moveCount":20,)", "");
const std::string kNoRefill = SoundBoardWith("[1000000,1000001,1000002]", "[]");
// A block code is weight * 10000 + id * 10 + color: 1000001 is weight 100, id 0, color 1, while 0,
// 1 and 2 are the same pieces with weight 0. In the next case 1010000 is weight 101.
const std::string kRefillAllZero = SoundBoardWith("[1000000,1000001,1000002]", "[0,1,2]");
const std::string kRefillShareOver100 = SoundBoardWith("[1000000,1000001,1000002]", "[1010000,1000001,1000002]");
// Layouts the turn would never settle on: refills that match without end, and falls that lead
// round back into their own cell.
const std::string kTwoColours = SoundBoardWith("[1000000,1000001,1000002]", "[1000000,1000001]");
// 1000080 has id 8, so it is no plain piece and only colors 0 and 2 are left to match.
const std::string kTwoColoursAndAnObstacle = SoundBoardWith("[1000000,1000001,1000002]", "[1000000,1000080,1000002]");
// The code 2 lists a third color with weight 0, which must not count towards the colors in play.
const std::string kThirdColourNeverDrawn = SoundBoardWith("[1000000,1000001,1000002]", "[1000000,1000001,2]");
// Cells are numbered y * 9 + x, so 40 is (4,4) and 41 is (5,4). Direction 2 is right and 1 is
// left, so each cell hands its piece to the other.
const std::string kCellsFallingIntoEachOther = SoundBoardWithTiles({{40, "20"}, {41, "10"}});
// 30 falls right to 31, 31 down to 40, 40 left to 39, and 39, with direction 0, up to 30 again.
const std::string kRingOfFourCells = SoundBoardWithTiles({{30, "20"}, {31, "30"}, {40, "10"}, {39, " 0"}});
// Cell 49 is (4,5), right below (4,4). Code 4 is kind 4 with direction 0, so the piece that drops
// in from 40 is sent back up to it.
const std::string kLadderLeadingBack = SoundBoardWithTiles({{49, " 4"}});
// The piece at (4,4) goes through a tunnel back up to (4,2), over the cells it fell through.
const std::string kTunnelLeadingBack = SoundBoardWith(
    R"("missions":[100000])", R"("missions":[100000],"object_XY":[404],"object_EtcID":[402034],"object_ColorHp":[0])");
const std::string kNoMissions = SoundBoardWith(R"(,"missions":[100000])", "");
// -1 marks an empty slot, so this list has entries but no mission.
const std::string kOnlyEmptyMissions = SoundBoardWith("[100000]", "[-1,-1]");
// The sound board's mission with its count raised from 10 to 100000.
const std::string kMissionCountHuge = SoundBoardWith("[100000]", "[1000000000]");

// The pointers from c_str() stay good because the strings are constants of this file defined above
// the table, and so are built before it and never changed. For the loop cases the expected field
// is the lowest cell index on the loop, such as tiles[22] for a tunnel loop through cells 22, 31
// and 40.
const BrokenStage kBroken[] = {
    {"moves past what the score holds", kMovesOverflowScore.c_str(), "moveCount"},
    {"no move count", kNoMoveCount.c_str(), "moveCount"},
    {"no refill table", kNoRefill.c_str(), "basicBlocks (empty)"},
    {"refill weights all zero", kRefillAllZero.c_str(), "basicBlocks"},
    {"refill share over 100", kRefillShareOver100.c_str(), "basicBlocks[0]"},
    {"two colours", kTwoColours.c_str(), "basicBlocks (plain pieces of 2 colours"},
    {"two colours and an obstacle", kTwoColoursAndAnObstacle.c_str(), "basicBlocks (plain pieces of 2 colours"},
    {"a third colour never drawn", kThirdColourNeverDrawn.c_str(), "basicBlocks (plain pieces of 2 colours"},
    {"two cells falling into each other", kCellsFallingIntoEachOther.c_str(), "tiles[40] (cell (4,4) falls round"},
    {"a ring of four cells", kRingOfFourCells.c_str(), "tiles[30] (cell (3,3) falls round"},
    {"a ladder leading back", kLadderLeadingBack.c_str(), "tiles[40] (cell (4,4) falls round"},
    {"a tunnel leading back", kTunnelLeadingBack.c_str(), "tiles[22] (cell (4,2) falls round"},
    {"no missions", kNoMissions.c_str(), "missions (none)"},
    {"only empty mission slots", kOnlyEmptyMissions.c_str(), "missions (none)"},
    {"mission count past what a stage plays", kMissionCountHuge.c_str(), "missions[0]"},
    {"not json", R"({"moveCount":20,)", "not JSON"},
    {"not an object", "[1,2,3]", "not an object"},
    {"tiles cut short", R"({"moveCount":20,"mapSize":11,"multimapOrder":[0],"tiles":[30,30,30]})", "tiles"},
    {"wrong type", R"({"moveCount":"twenty","mapSize":11})", "moveCount"},
    {"wrong element type", R"({"moveCount":20,"missions":[100000,"x"]})", "missions[1]"},
    {"fraction", R"({"moveCount":20.5})", "moveCount"},
    {"too large", R"({"moveCount":1e30})", "moveCount"},
    {"map size zero", R"({"moveCount":20,"mapSize":10})", "mapSize"},
    {"unknown object id", kUnknownObject.c_str(), "object_EtcID[0]"},
    {"unknown mission id", kUnknownMission.c_str(), "missions[0]"},
    {"object off the board", kOffBoard.c_str(), "object_XY[0]"},
    {"unknown tile kind", kBadTile.c_str(), "tiles[0]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStageTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenStage>& info) {
                           std::string n = info.param.what;
                           // Googletest allows only letters, digits and underscores in these
                           // names, so "two colours" becomes "two_colours". The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Backs up the table above: if the shared text itself were refused, a case could fail for a reason
// other than its own change.
TEST(StageFiles, TheSoundBoardOfTheRefusedCasesIsPlayed) {
  engine::Runtime::Reset();
  StageMapData m;
  EXPECT_TRUE(DataContainer::ReadStageText(SoundBoardWith("", ""), "test", m));
  EXPECT_EQ(m.moveCount, 20);
}

// A piece in a tunnel's entrance goes to its exit whatever the cell's fall direction says, so a
// fall loop may run through tunnels, and a tunnel may just as well break one.
struct TunnelFall {
  const char* what;
  std::vector<std::pair<int, int>> tiles;  // cell index, tile code
  std::vector<ObjectRecord> tunnels;       // id, cell and partner (in etc) as the file holds them
  const char* refused;                     // the loop's field, or nullptr for a sound board
};

constexpr int kEntrance = 34, kExit = 35;
// Tile codes with the direction in the tens digit. kLadderDown is direction 3, kind 4; that it
// equals kEntrance means nothing, since that one is an object id.
constexpr int kRight = 20, kLeft = 10, kLadderDown = 34;
ObjectRecord Tunnel(int id, int x, int y, int toX, int toY) {
  return {x, y, id, StageMapData::EncodeCell(toX, toY), 0, 0};
}

class TunnelFallTest : public ::testing::TestWithParam<TunnelFall> {};

// Starts from the sound board, adds the case's tiles and tunnels, and asks Problems() directly, so
// neither files nor the log are involved. For a sound case the joined text must be empty, which
// also prints whatever problem turned up.
TEST_P(TunnelFallTest, LoopsThroughTunnelsAreRefusedAndTheRestAccepted) {
  StageMapData m;
  ASSERT_TRUE(DataContainer::ReadStageText(SoundBoardWith("", ""), "test", m));
  for (const auto& [cell, code] : GetParam().tiles) m.tiles[static_cast<size_t>(cell)] = code;
  for (const ObjectRecord& t : GetParam().tunnels) {
    // The three arrays must grow together, because objects are read only up to the end of the
    // shortest.
    m.object_XY.push_back(StageMapData::EncodeCell(t.x, t.y));
    m.object_EtcID.push_back(StageMapData::EncodeEtcID(t.id, t.etc));
    m.object_ColorHp.push_back(0);
  }
  std::string problems;
  for (const auto& p : m.Problems()) problems += p + "; ";
  if (!GetParam().refused) {
    EXPECT_EQ(problems, "");
  } else {
    EXPECT_NE(problems.find(std::string(GetParam().refused) + " (cell"), std::string::npos) << problems;
    EXPECT_NE(problems.find("falls round a loop"), std::string::npos) << problems;
  }
}

// Where two entrances share a cell, the later one in the list decides, so the same pair is refused
// in one order and accepted in the other. In the case of the two cells falling into each other, 41
// still feeds 40, but the tunnel takes the piece from 40 to (4,7) and the loop is broken.
const TunnelFall kTunnelFalls[] = {
    {"a tunnel leading back up its own column", {}, {Tunnel(kEntrance, 4, 4, 4, 2)}, "tiles[22]"},
    {"two tunnels trading their pieces", {}, {Tunnel(kEntrance, 1, 1, 7, 7), Tunnel(kEntrance, 7, 7, 1, 1)}, "tiles[10]"},
    {"the later of two entrances on a cell leads back", {},
     {Tunnel(kEntrance, 4, 4, 6, 6), Tunnel(kEntrance, 4, 4, 4, 2)}, "tiles[22]"},
    {"a tunnel leading on down the board", {}, {Tunnel(kEntrance, 4, 2, 6, 5)}, nullptr},
    {"a tunnel taking one of two cells that fall into each other away", {{40, kRight}, {41, kLeft}},
     {Tunnel(kEntrance, 4, 4, 4, 7)}, nullptr},
    {"the later of two entrances on a cell leads on", {},
     {Tunnel(kEntrance, 4, 4, 4, 2), Tunnel(kEntrance, 4, 4, 6, 6)}, nullptr},
    {"a tunnel into its own cell is closed", {}, {Tunnel(kEntrance, 4, 4, 4, 4)}, nullptr},
    {"an exit without its entrance leads nowhere", {}, {Tunnel(kExit, 4, 2, 4, 4)}, nullptr},
    {"a tunnel into a ladder takes no piece", {{22, kLadderDown}}, {Tunnel(kEntrance, 4, 4, 4, 2)}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, TunnelFallTest, ::testing::ValuesIn(kTunnelFalls),
                         [](const ::testing::TestParamInfo<TunnelFall>& info) {
                           std::string n = info.param.what;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Only NNNN.json is a stage file: the same stage under another extension or none is not read
// and not counted.
TEST(StageFiles, AFileOfAnotherExtensionOrNoneIsNotAStage) {
  engine::Runtime::Reset();
  ScratchAssets assets;
  assets.Write("MapData/Base_Mapdata.json", kBase);
  const std::string sound = SoundBoardWith("", "");
  assets.Write("MapData/0001.json", sound);
  assets.Write("MapData/0002", sound);
  assets.Write("MapData/0003.txt", sound);
  assets.Write("MapData/0004.json.bak", sound);
  DataContainer data;
  data.LoadBaseMapData();
  // These stages hold the sound board with 20 moves under a wrong file name, so 20 instead of 30
  // here would mean that such a file had been read.
  for (int stage : {2, 3, 4}) {
    data.LoadMapData(stage);
    EXPECT_EQ(data.GetMapDataOrNULL(stage)->moveCount, 30) << "stage " << stage << " plays the base map";
  }
  data.LoadMapData(1);
  EXPECT_EQ(data.GetMapDataOrNULL(1)->moveCount, 20);
  // The base map in the same folder is not counted either.
  EXPECT_EQ(DataContainer::ReleasedStageCount(), 1);
}

TEST(StageFiles, UnknownKeysAreIgnoredAndMissingKeysKeepTheirDefaults) {
  engine::Runtime::Reset();
  std::string text = kBase;
  // Position 1 is just behind the opening brace. The added values are an object and an array, so
  // the reader has to skip nested content as well.
  text.insert(1, R"("editorNote":{"by":"someone"},"futureField":[1,2],)");
  int before = engine::Log::ErrorCount();
  StageMapData m;
  ASSERT_TRUE(DataContainer::ReadStageText(text, "test", m));
  EXPECT_EQ(engine::Log::ErrorCount(), before);
  EXPECT_EQ(m.moveCount, 30);

  // Parse only fills in fields and does not judge the board: a map without size or tiles passes
  // here.
  auto partial = ResourceLoader<StageMapData>::Parse(R"({"moveCount":12})", "test");
  ASSERT_TRUE(partial.ok());
  EXPECT_EQ(partial.record.moveCount, 12);
  EXPECT_EQ(partial.record.mapSize, 0);
  EXPECT_TRUE(partial.record.tiles.empty());
}

TEST(StageFiles, WritingKeepsFieldOrderAndReadsBackTheSame) {
  StageMapData m;
  m.stageNum = 42;
  m.moveCount = 25;
  m.mapSize = 11;
  m.basicBlocks = {1000000, 1000001, 1000002};
  m.multimapOrder = {0};
  m.tiles.assign(81, 30);
  m.missions = {100000};
  m.object_XY = {203, 803};
  m.object_EtcID = {8, 1033};
  m.object_ColorHp = {602, 601};
  std::string json = ResourceLoader<StageMapData>::ToJson(m);
  EXPECT_EQ(json.find(' '), std::string::npos);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  const char* order[] = {"stageNum", "moveCount", "mapSize", "basicBlocks", "multimapOrder",
                         "tiles", "missions", "object_XY", "object_EtcID", "object_ColorHp"};
  size_t last = 0;
  for (const char* key : order) {
    size_t at = json.find(std::string("\"") + key + "\"");
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at + 1, last) << key << " out of order";
    last = at + 1;
  }
  // rfind with position 0 can match only at the start, so this tests the beginning of the text.
  EXPECT_EQ(json.rfind(R"({"stageNum":42,"moveCount":25,"mapSize":11,"basicBlocks":[1000000,1000001,1000002],)", 0), 0u);
  StageMapData back;
  ASSERT_TRUE(DataContainer::ReadStageText(json, "round trip", back));
  // Comparing the written texts covers each field that is written, without listing them here.
  EXPECT_EQ(ResourceLoader<StageMapData>::ToJson(back), json);
}

}  // namespace
}  // namespace foundation
