/*
 * Checks how stage maps, tutorials and world map pages are read from the assets, kept in the data
 * container and written back by the editor functions. Each test works on a scratch assets folder
 * holding a base map, one obstacle and a few tutorial rows, and adds the files it needs before
 * loading. Written files land in a separate output folder, so a round trip copies them into the
 * assets before reading them again. Fallbacks are checked as closely as successful loads: missing
 * data must give a copy of the base map, -1 or null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataTestAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/ResourceLoader.h"

namespace foundation {
namespace {

using testing::ScratchAssets;

// Builds the inside of a JSON array, 81 times the value 30, with a comma before every entry but
// the first.
std::string Tiles81() {
  std::string s;
  for (int i = 0; i < 81; ++i) s += (i ? ",30" : "30");
  return s;
}

// The missions text is pasted between the brackets as it is, so "30123,100000" makes a list of two
// and an empty string makes an empty list.
std::string Stage(int moves, const std::string& missions) {
  return R"({"moveCount":)" + std::to_string(moves) + R"(,"mapSize":11,"basicBlocks":[1000000,1000001,1000002],"multimapOrder":[0],"tiles":[)" +
         Tiles81() + R"(],"missions":[)" + missions + "]}";
}

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    // The 30 moves here are what tests look for when a stage falls back to the base map, so stage
    // files written by tests use other counts.
    assets_.Write("MapData/Base_Mapdata.json", Stage(30, "200000"));
    assets_.Write("BlockData.json", R"({"obstacleDatas":[{"id":"BOX","depth":"NORMAL","sidePop":true}]})");
    assets_.Write("PracticeTutorialData.json",
                  R"({"tutoDatas":[{"id":3,"stage":2},{"id":4,"stage":2},{"id":9,"stage":5}]})");
    assets_.Write("PTutoData/TUTO0003.json",
                  R"({"pracTutoDatas":[{"condition":1,"explanation":"null","highlightPosition":[304,404],"swapPosition":304,"swapDirection":2}]})");
    // The output folder lies beside the scratch assets, not inside them, so a saved file is not
    // read back until a test copies it over.
    ResourceLoaderBase::SetOutputFolder(assets_.Output().string());
    // Four released stages give a mission table of five entries, 0 to 4.
    DataContainer::SetReleasedStageSource([] { return 4; });
  }
  void TearDown() override {
    // Both sources are set through static calls and would outlive the fixture, so they are cleared
    // whether or not the test set them.
    DataContainer::SetReleasedStageSource({});
    DataContainer::SetStageNumberSource({});
    ResourceLoaderBase::SetOutputFolder("");
  }
  ScratchAssets assets_;
};

TEST_F(GameDataTest, MissionTableHoldsEachStagesFirstMissionId) {
  assets_.Write("MapData/0001.json", Stage(20, "30123,100000"));
  assets_.Write("MapData/0002.json", Stage(20, ""));
  assets_.Write("MapData/0003.json", Stage(20, "-1,100000"));
  // Stage 2's file has no mission and is refused, and stage 4 has no file: the base map's first
  // mission (id 0) stands in for both.
  DataContainer data;
  data.InitData();
  // The index is the stage number. Stage 1 lists 30123 first and gives 12, its second mission is
  // ignored, and the -1 of stage 3 passes through unchanged.
  EXPECT_EQ(data.GetMissionID(), (std::vector<int>{12, 0, -1, 0, 0}));
}

TEST_F(GameDataTest, AMissingStageGetsItsOwnCopyOfTheBaseMap) {
  DataContainer data;
  data.InitData();
  int before = engine::Log::ErrorCount();
  StageMapData* missing = data.GetMapDataOrNULL(77);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(engine::Log::ErrorCount(), before) << "a missing stage is not an error";
  EXPECT_EQ(missing->tiles, data.GetBaseData().tiles);
  // Changes both a plain number and an element of the tile list. A copy that shared its tiles with
  // the base map would pass the first check below and fail the second.
  missing->moveCount = 1;
  missing->tiles[0] = 1;
  EXPECT_EQ(data.GetBaseData().moveCount, 30);
  EXPECT_EQ(data.GetBaseData().tiles[0], 30);
  EXPECT_EQ(data.GetMapDataOrNULL(78)->moveCount, 30);
  EXPECT_EQ(data.GetMapDataOrNULL(77), missing) << "the same record every time";
  // Only -1 is the edit map; another negative number falls back to the base map like a missing
  // stage.
  EXPECT_EQ(data.GetMapDataOrNULL(-2)->moveCount, 30);
}

// Also when the data is read while the edit map's stage is the current one (after a test play).
TEST_F(GameDataTest, EditMapIsStageMinusOneAndHasItsOwnParse) {
  for (const int current : {0, -1}) {
    SCOPED_TRACE(current);
    DataContainer::SetStageNumberSource([current] { return current; });
    DataContainer data;
    data.InitData();
    StageMapData* edit = data.GetMapDataOrNULL(-1);
    // Compares addresses: stage -1 must lead to the container's own edit map, so that changes made
    // through the pointer land there.
    EXPECT_EQ(edit, &data.editMapdata);
    edit->moveCount = 5;
    EXPECT_EQ(data.GetBaseData().moveCount, 30);
    StageMapData test = data.GetBaseData();
    test.moveCount = 9;
    // Replaces the edit map as a whole: the count goes from 5 to 9, and the lookup for -1 shows
    // it.
    data.LoadTestMapData(test);
    EXPECT_EQ(data.GetMapDataOrNULL(-1)->moveCount, 9);
  }
}

TEST_F(GameDataTest, LoadingAStageTwiceKeepsTheFirstRecord) {
  assets_.Write("MapData/0002.json", Stage(21, "100000"));
  DataContainer data;
  data.LoadBaseMapData();
  data.LoadMapData(2);
  // Changes the file between the two loads. Reading 21 afterwards, not 99, proves that the second
  // load left the first record in place.
  assets_.Write("MapData/0002.json", Stage(99, "100000"));
  data.LoadMapData(2);
  EXPECT_EQ(data.GetMapDataOrNULL(2)->moveCount, 21);
}

TEST_F(GameDataTest, TutorialsByStageFirstRowWinsAndMissingScriptsGiveNull) {
  DataContainer data;
  data.InitData();
  // Stage 2 has rows for tutorials 3 and 4, and the first one counts. Stage 1 has no row and gives
  // -1. Stage 5 has a row for tutorial 9 but no script file, so its number is found while its
  // steps are null.
  EXPECT_EQ(data.GetTutorialNumber(2), 3);
  EXPECT_EQ(data.GetTutorialNumber(1), -1);
  EXPECT_EQ(data.GetTutorialNumber(5), 9);
  EXPECT_EQ(data.GetTutorialDataListOrNull(5), nullptr);
  const auto* steps = data.GetTutorialDataListOrNull(2);
  ASSERT_NE(steps, nullptr);
  ASSERT_EQ(steps->size(), 1u);
  // The script's explanation is the word "null" in quotes, a string and not a JSON null, and it
  // still means that no text box is shown.
  EXPECT_FALSE((*steps)[0].ShowsTextBox());
  EXPECT_EQ((*steps)[0].highlightPosition, (std::vector<int>{304, 404}));
  EXPECT_EQ((*steps)[0].swapDirection, 2);
}

TEST_F(GameDataTest, ShippedTutorialDataLoads) {
  assets_.CopyShipped("PracticeTutorialData.json");
  assets_.CopyShipped("PTutoData/TUTO0001.json");
  // Counted before InitData, so an error logged while reading either shipped file fails the test.
  int before = engine::Log::ErrorCount();
  DataContainer data;
  data.InitData();
  const auto* steps = data.GetTutorialDataListOrNull(1);
  EXPECT_EQ(engine::Log::ErrorCount(), before);
  ASSERT_NE(steps, nullptr);
  EXPECT_FALSE(steps->empty());
}

TEST_F(GameDataTest, StageFileIsWrittenWhereTheGameReadsIt) {
  DataContainer data;
  data.InitData();
  StageMapData m = data.GetBaseData();
  // The stage number inside the record picks the file name: 42 is written as 0042.json.
  m.stageNum = 42;
  m.moveCount = 17;
  ASSERT_TRUE(data.SaveMapData(m));
  auto written = engine::ReadFile((assets_.Output() / "0042.json").string());
  ASSERT_TRUE(written);
  // Moved into the assets, the game reads it back as MapData/0042.
  assets_.Write("MapData/0042.json", *written);
  // A second container starts with no records of its own, so the 17 moves can only come from the
  // file.
  DataContainer again;
  again.InitData();
  EXPECT_EQ(again.GetMapDataOrNULL(42)->moveCount, 17);

  m.stageNum = -1;
  ASSERT_TRUE(data.SaveMapData(m));
  EXPECT_TRUE(std::filesystem::exists(assets_.Output() / "-0001.json"));
}

TEST_F(GameDataTest, WorldMapPagesRoundTripThroughTheirTwoFolders) {
  DataContainer data;
  WorldMapDecoData deco;
  deco.WorldMapTheme = 3;
  deco.WorldMapNumber = 7;
  deco.Add({"worldmap.tree", 2, -12, 40, 99, 120, -1});
  deco.Add({"worldmap.rock", 3, 5, 6, 7, 8, 1});
  WorldMapStageData stages;
  stages.WorldMapTheme = 3;
  stages.WorldMapNumber = 7;
  stages.Add({12, 100, 200, 80, 80});
  ASSERT_TRUE(data.SaveWorldMapDecoData(deco));
  ASSERT_TRUE(data.SaveWorldMapStageData(stages));
  // Both kinds of page use the same file name, theme and number padded to two digits, so the
  // folder alone tells them apart.
  for (const char* folder : {"WorldMapDecoData", "WorldMapStageData"}) {
    auto text = engine::ReadFile((assets_.Output() / folder / "03_07.json").string());
    ASSERT_TRUE(text) << folder;
    assets_.Write(std::string(folder) + "/03_07.json", *text);
  }
  auto readDeco = data.LoadWorldMapDecoData(3, 7);
  auto readStages = data.LoadWorldMapStageData(3, 7);
  ASSERT_TRUE(readDeco && readStages);
  ASSERT_EQ(readDeco->Count(), 2);
  EXPECT_EQ(readDeco->At(0).spriteName, "worldmap.tree");
  EXPECT_EQ(readDeco->At(0).XPosition, -12);
  EXPECT_EQ(readDeco->At(0).XScale, -1);
  ASSERT_EQ(readStages->Count(), 1);
  EXPECT_EQ(readStages->At(0).StageSortNumber, 12);
  // Page 8 was not written, and a page without a file is null, not an empty page.
  EXPECT_EQ(data.LoadWorldMapDecoData(3, 8), nullptr);
}

TEST_F(GameDataTest, PagesWithUnequalListsReadOnlyAsFarAsAllGo) {
  // Stage_XPositions has two entries and the other lists three, so two stages can be read and the
  // third is dropped.
  assets_.Write("WorldMapStageData/01_02.json",
                R"({"WorldMapTheme":1,"WorldMapNumber":2,"Stage_SortNumber":[1,2,3],"Stage_XPositions":[0,10],)"
                R"("Stage_YPositions":[0,10,20],"Stage_XSizeDeltas":[5,5,5],"Stage_YSizeDeltas":[5,5,5]})");
  // A number where a sprite name belongs: the whole page is refused, not just this entry.
  assets_.Write("WorldMapDecoData/01_02.json", R"({"WorldMapTheme":1,"SpriteName":[3]})");
  DataContainer data;
  auto page = data.LoadWorldMapStageData(1, 2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Count(), 2);
  // Discards earlier log lines, so the search below sees only what the next load reports.
  engine::Log::TakeRecent();
  EXPECT_EQ(data.LoadWorldMapDecoData(1, 2), nullptr) << "a malformed page is treated as missing";
  bool named = false;
  for (const auto& line : engine::Log::TakeRecent())
    named |= line.find("WorldMapDecoData/01_02") != std::string::npos && line.find("SpriteName[0]") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(GameDataTest, EditorFilesNeverLeaveTheOutputFolder) {
  struct Case {
    const char* folder;
    const char* file;
  };
  // Covers steps to the parent, absolute paths, nested folders, empty names and backslashes. "a/b"
  // would stay inside the output folder and is refused all the same, since a folder must be a
  // single plain name.
  const Case refused[] = {{"", "../escape.json"}, {"", "sub/dir.json"}, {"", "/tmp/abs.json"},
                          {"..", "x.json"},       {"a/b", "x.json"},    {"/etc", "x.json"},
                          {"", ".."},             {"", ""},             {"", "back\\slash.json"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.folder) + " | " + c.file);
    int before = engine::Log::ErrorCount();
    EXPECT_FALSE(ResourceLoaderBase::WriteOutputFile(c.folder, c.file, "{}"));
    EXPECT_GT(engine::Log::ErrorCount(), before);
  }
  // The output folder is directly under the root, so this is where "../escape.json" would have
  // landed.
  EXPECT_FALSE(std::filesystem::exists(assets_.Root() / "escape.json"));
  EXPECT_TRUE(ResourceLoaderBase::WriteOutputFile("WorldMapDecoData", "01_01.json", "{}"));
}

TEST(ResourceNames, NumbersArePaddedAsTheFilesAreNamed) {
  EXPECT_EQ(ResourceLoaderBase::StageFileName(7), "MapData/0007");
  EXPECT_EQ(ResourceLoaderBase::StageFileName(12345), "MapData/12345");
  EXPECT_EQ(ResourceLoaderBase::StageFileName(-1), "MapData/-0001");
  EXPECT_EQ(ResourceLoaderBase::PageFileName(3, 7), "03_07");
  // The smallest int, written as a subtraction because its digits alone do not fit an int.
  // Negating it to pad the digits would overflow, so the sign needs care.
  EXPECT_EQ(ResourceLoaderBase::Pad(-2147483647 - 1, 4), "-2147483648");
}

TEST(ResourceLoaderRoundTrip, KeepsDeclarationOrderAndIgnoresUnknownKeys) {
  engine::Runtime::Reset();
  // The keys are shuffled and mixed with two unknown ones. The text written back has the declared
  // order and lacks "zzz" and "extra".
  auto r = ResourceLoader<WorldMapStageData>::Parse(
      R"({"zzz":1,"Stage_YSizeDeltas":[4],"Stage_SortNumber":[9],"WorldMapNumber":2,"WorldMapTheme":1,)"
      R"("Stage_XPositions":[1],"Stage_YPositions":[2],"Stage_XSizeDeltas":[3],"extra":{"a":[1]}})",
      "test");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(ResourceLoader<WorldMapStageData>::ToJson(r.record),
            R"({"WorldMapTheme":1,"WorldMapNumber":2,"Stage_SortNumber":[9],"Stage_XPositions":[1],)"
            R"("Stage_YPositions":[2],"Stage_XSizeDeltas":[3],"Stage_YSizeDeltas":[4]})");
}

TEST(ResourceLoaderRoundTrip, AbsentResourceIsNullNotAnError) {
  engine::Runtime::Reset();
  int before = engine::Log::ErrorCount();
  // Callers tell a missing resource by the null alone; the error count must not move.
  EXPECT_EQ(ResourceLoader<TutoDataList>::LoadResource("NoSuchAsset"), nullptr);
  EXPECT_EQ(engine::Log::ErrorCount(), before);
}

}  // namespace
}  // namespace foundation
