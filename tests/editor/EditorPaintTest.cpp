// Painting in the editor as the driver does it: paths of model cells under a held pointer, the
// palette's choices and the compound objects, on the base map (a stage without a file).
#include <algorithm>

#include "board/SpecialTileItemList.h"
#include "tests/editor/EditorFixture.h"

using engine::Json;

namespace {

constexpr int kNewStage = 500;

TEST_F(EditorTest, DragPaintsEachCellOncePerEntryAndRepeatingABlockErasesIt) {
  Open(kNewStage);
  Edit({{"select", {{"id", "BOX"}, {"hp", 1}}}});
  // Out and back: the first cell is entered twice and painted twice, so the box comes and goes.
  Edit({{"paint", Json::array({{1, 2}, {2, 2}, {1, 2}})}});
  // Held still: painted once.
  Edit({{"paint", Json::array({{4, 2}, {4, 2}, {4, 2}})}});
  Json ed = Editor();
  EXPECT_EQ(Blocks(ed, 1, 2), "");
  EXPECT_EQ(Blocks(ed, 2, 2), "BOX:1");
  EXPECT_EQ(Blocks(ed, 4, 2), "BOX:1");
  // Another hp on the same layer replaces the block; the same block again erases it.
  Edit({{"select", {{"id", "BOX"}, {"hp", 3}}}});
  Edit({{"paint", Json::array({{2, 2}})}});
  EXPECT_EQ(Blocks(Editor(), 2, 2), "BOX:3");
  Edit({{"paint", Json::array({{2, 2}})}});
  EXPECT_EQ(Blocks(Editor(), 2, 2), "");
}

TEST_F(EditorTest, ObjectsAreNotPaintedOnHolesOrLaddersAndMissionsStay) {
  Open(kNewStage);
  Edit({{"tile", "VOID"}});
  Edit({{"paint", Json::array({{0, 3}})}});
  Edit({{"tile", "LADDER"}});
  Edit({{"paint", Json::array({{1, 3}})}});
  Edit({{"select", {{"id", "JAM"}}}});
  Edit({{"paint", Json::array({{0, 3}, {1, 3}})}});
  Json ed = Editor();
  EXPECT_EQ(Blocks(ed, 0, 3), "");
  EXPECT_EQ(Blocks(ed, 1, 3), "");
  EXPECT_EQ(MissionCount(ed, "JAM"), 0);
  EXPECT_EQ(CellAt(ed, 0, 3)["kind"], "VOID");
  EXPECT_EQ(CellAt(ed, 1, 3)["kind"], "LADDER");
}

TEST_F(EditorTest, BoardDrivenMissionsFollowEveryPaint) {
  Open(kNewStage);
  // The base map is 9 by 9 cells that all take pieces: the first jam leaves 80 cells to cover.
  Edit({{"select", {{"id", "JAM"}}}});
  Edit({{"paint", Json::array({{4, 4}})}});
  EXPECT_EQ(MissionCount(Editor(), "JAM"), 80);
  Edit({{"paint", Json::array({{5, 4}})}});
  EXPECT_EQ(MissionCount(Editor(), "JAM"), 79);
  // Gold counts its blocks; taking the last one off drops the row.
  Edit({{"select", {{"id", "GOLD"}}}});
  Edit({{"paint", Json::array({{1, 1}, {2, 1}})}});
  EXPECT_EQ(MissionCount(Editor(), "GOLD"), 2);
  Edit({{"paint", Json::array({{1, 1}})}});
  Edit({{"paint", Json::array({{2, 1}})}});
  Json ed = Editor();
  EXPECT_EQ(MissionCount(ed, "GOLD"), 0);
  EXPECT_TRUE(std::none_of(ed["missions"].begin(), ed["missions"].end(), [](const Json& m) { return m["id"] == "GOLD"; }));
}

TEST_F(EditorTest, AHoleTakesBlocksTunnelsAndRailsButKeepsEdgesAndBigObjects) {
  Open(kNewStage);
  Edit({{"select", {{"id", "TUNNEL_ENTRANCE"}}}});
  Edit({{"paint", Json::array({{2, 2}})}});
  Edit({{"select", {{"id", "TUNNEL_EXIT"}}}});
  Edit({{"paint", Json::array({{2, 6}})}});
  Edit({{"select", {{"id", "RAIL"}}}, {"rail", {{"kind", 1}, {"order", 2}}}});
  Edit({{"paint", Json::array({{2, 2}})}});
  Edit({{"select", {{"id", "BARRICADE"}, {"color", "RED"}}}});  // the upper side
  Edit({{"paint", Json::array({{2, 2}})}});
  Edit({{"select", {{"id", "BIG_SIDE"}}}});
  Edit({{"paint", Json::array({{2, 2}})}});
  Edit({{"select", {{"id", "JAM"}}}});
  Edit({{"paint", Json::array({{2, 3}})}});
  Json before = Editor()["objects"];
  ASSERT_EQ(before["big"].size(), 1u);
  ASSERT_EQ(before["rails"].size(), 1u);
  Edit({{"tile", "VOID"}});
  Edit({{"paint", Json::array({{2, 2}, {2, 3}})}});
  Json ed = Editor();
  EXPECT_EQ(Blocks(ed, 2, 3), "");
  EXPECT_TRUE(ed["objects"]["tunnels"]["entrances"].empty());
  EXPECT_TRUE(ed["objects"]["tunnels"]["exits"].empty()) << "the partner exit goes with the entrance";
  EXPECT_TRUE(ed["objects"]["rails"].empty());
  EXPECT_EQ(ed["objects"]["barricades"]["horizontal"], Json::array({{2, 2}}));
  EXPECT_EQ(ed["objects"]["big"].size(), 1u);
}

TEST_F(EditorTest, TunnelsPairByOrderAndRenumberTheirLabels) {
  Open(kNewStage);
  auto entrance = [&](int x, int y) {
    Edit({{"select", {{"id", "TUNNEL_ENTRANCE"}}}});
    Edit({{"paint", Json::array({{x, y}})}});
  };
  auto exit = [&](int x, int y) {
    Edit({{"select", {{"id", "TUNNEL_EXIT"}}}});
    Edit({{"paint", Json::array({{x, y}})}});
  };
  entrance(1, 1);
  entrance(2, 1);
  exit(1, 5);
  exit(2, 5);
  exit(3, 5);  // a third exit has no free entrance
  Json ed = Editor();
  EXPECT_EQ(ed["objects"]["tunnels"]["exits"].size(), 2u);
  EXPECT_EQ(CellAt(ed, 2, 1)["entrance"], 1);
  EXPECT_EQ(CellAt(ed, 2, 5)["exit"], 1);
  // Taking the first entrance away takes its exit; the other pair is numbered 0 now.
  entrance(1, 1);
  ed = Editor();
  EXPECT_EQ(ed["objects"]["tunnels"]["entrances"], Json::array({{2, 1}}));
  EXPECT_EQ(ed["objects"]["tunnels"]["exits"], Json::array({{2, 5}}));
  EXPECT_EQ(CellAt(ed, 2, 1)["entrance"], 0);
  EXPECT_EQ(CellAt(ed, 2, 5)["exit"], 0);
  // A new entrance waits for an exit, which then pairs with it.
  entrance(4, 1);
  exit(4, 4);
  ed = Editor();
  EXPECT_EQ(CellAt(ed, 4, 1)["entrance"], 1);
  EXPECT_EQ(CellAt(ed, 4, 4)["exit"], 1);
  // An entrance and an exit may share a cell; toggling the entrance there takes only its own pair.
  entrance(6, 1);
  exit(6, 1);
  entrance(6, 1);
  ed = Editor();
  EXPECT_FALSE(CellAt(ed, 6, 1).contains("entrance"));
  EXPECT_FALSE(CellAt(ed, 6, 1).contains("exit"));
  EXPECT_EQ(ed["objects"]["tunnels"]["entrances"].size(), 2u);
  EXPECT_EQ(ed["objects"]["tunnels"]["exits"].size(), 2u);
}

TEST_F(EditorTest, RailPiecesOfTwoOrdersShareACell) {
  Open(kNewStage);
  Edit({{"select", {{"id", "RAIL"}}}, {"rail", {{"kind", 1}, {"order", 2}}}});
  Edit({{"paint", Json::array({{3, 3}})}});
  Edit({{"rail", {{"kind", 3}, {"order", 3}}}});
  Edit({{"paint", Json::array({{3, 3}})}});
  ASSERT_EQ(Editor()["objects"]["rails"].size(), 2u);
  Edit({{"rail", {{"kind", 1}, {"order", 2}}}});
  Edit({{"paint", Json::array({{3, 3}})}});
  Json rails = Editor()["objects"]["rails"];
  ASSERT_EQ(rails.size(), 1u);
  EXPECT_EQ(rails[0]["order"], 3);
  Edit({{"paint", Json::array({{4, 3}})}});
  Edit({{"rail", {{"kind", 0}}}});  // the eraser
  Edit({{"paint", Json::array({{3, 3}, {4, 3}})}});
  EXPECT_TRUE(Editor()["objects"]["rails"].empty());
  // A rail kind of 47 paints a rail cover with one hit point.
  Edit({{"rail", {{"kind", 47}}}});
  Json sel = Editor()["selection"];
  EXPECT_EQ(sel["id"], "RAIL_COVER");
  EXPECT_EQ(sel["hp"], 1);
}

TEST_F(EditorTest, BigObjectFootprintsPreviewPlaceAndEraseWhatIsInTheWay) {
  Open(kNewStage);
  Edit({{"select", {{"id", "GEAR"}}}});
  Edit({{"hover", {2, 2}}});
  Json ed = Editor();
  EXPECT_EQ(ed["preview"]["cells"].size(), 9u);
  EXPECT_TRUE(ed["preview"]["green"]);
  // Anchored on the last two rows the gear would leave the view: no new preview, never placed.
  Edit({{"hover", {2, 7}}});
  EXPECT_EQ(Editor()["preview"]["cells"][0], Json::array({2, 2})) << "the earlier preview stays";
  Edit({{"paint", Json::array({{2, 7}})}});
  EXPECT_TRUE(Editor()["objects"]["big"].empty());
  Edit({{"paint", Json::array({{0, 0}})}});
  ASSERT_EQ(Editor()["objects"]["big"].size(), 1u);
  // A second gear over the first cannot go: the press takes the first one away.
  Edit({{"hover", {1, 1}}});
  EXPECT_FALSE(Editor()["preview"]["green"]);
  Edit({{"paint", Json::array({{1, 1}})}});
  EXPECT_TRUE(Editor()["objects"]["big"].empty());
  // A tablet turned on its side swaps its footprint for the preview and the placement.
  Edit({{"select", {{"id", "TABLET"}}}, {"tablet", {{"kind", 1}, {"rotation", 3}}}});
  Edit({{"hover", {4, 4}}});
  EXPECT_EQ(Editor()["preview"]["cells"], Json::array({{4, 4}, {4, 5}}));
  Edit({{"tablet", {{"kind", 1}, {"rotation", 1}}}});
  Edit({{"hover", {4, 4}}});
  EXPECT_EQ(Editor()["preview"]["cells"], Json::array({{4, 4}, {5, 4}}));
  Edit({{"paint", Json::array({{4, 4}})}});
  ed = Editor();
  ASSERT_EQ(ed["objects"]["big"].size(), 1u);
  EXPECT_EQ(ed["objects"]["big"][0]["etc"], 1);
  EXPECT_EQ(MissionCount(ed, "TABLET"), 1);
}

TEST_F(EditorTest, ThePaletteOffersHitPointsPerIdAndPicksTheRelicByColour) {
  Open(kNewStage);
  struct Case {
    const char* id;
    int firstHp;
  };
  for (const Case& c : {Case{"CLAM", 2}, Case{"DOUBLE", 2}, Case{"BOX", 1}, Case{"JAM", 1}}) {
    Edit({{"select", {{"id", c.id}}}});
    Json sel = Editor()["selection"];
    ASSERT_FALSE(sel["offered"]["hp"].empty()) << c.id;
    EXPECT_EQ(sel["offered"]["hp"][0], c.firstHp) << c.id;
    EXPECT_EQ(sel["hp"], c.firstHp) << c.id << ": the choice starts at the lowest";
  }
  Edit({{"select", {{"id", "DROP_RELIC1"}, {"color", "GREEN"}}}});
  Edit({{"paint", Json::array({{3, 3}})}});
  EXPECT_EQ(Blocks(Editor(), 3, 3), "DROP_RELIC3:1");
  Edit({{"select", {{"id", "DROP_RELIC1"}, {"color", "BLUE"}}}});
  EXPECT_EQ(Editor()["selection"]["id"], "DROP_RELIC1") << "blue picks no relic and leaves the map editor's choice";
  Refused({{"do", "edit"}, {"select", {{"id", "CLAM"}, {"hp", 1}}}});
  Refused({{"do", "edit"}, {"select", {{"id", "NOPE"}}}});
}

TEST_F(EditorTest, DriverNumbersAreBoundedAndTheViewStaysInsideTheModel) {
  Open(kNewStage);
  struct Case {
    Json cmd;
    const char* why;
  };
  const Case cases[] = {
      {{{"do", "edit"}, {"view", {3, 0}}}, "view x past 2"},
      {{{"do", "edit"}, {"view", {0, -1}}}, "view y below 0"},
      {{{"do", "edit"}, {"paint", Json::array({{27, 0}})}}, "cell outside the model"},
      {{{"do", "edit"}, {"paint", Json::array({{9, 0}})}}, "cell outside the view"},
      {{{"do", "edit"}, {"moves", 1000}}, "moves"},
      {{{"do", "edit"}, {"moves", "ten"}}, "moves of the wrong type"},
      {{{"do", "edit"}, {"colours", 0}}, "colours"},
      {{{"do", "edit"}, {"rail", {{"kind", 13}}}}, "rail kind"},
      {{{"do", "edit"}}, "nothing to do"},
  };
  for (const auto& c : cases) {
    Json answer = Refused(c.cmd);
    EXPECT_TRUE(answer.contains("error")) << c.why;
  }
  EXPECT_EQ(Editor()["view"], Json::array({0, 0}));
}

}  // namespace

namespace {

TEST_F(EditorTest, AnotherSubMapKeepsTheOldViewsPaintAndStagesStepFromZero) {
  Open(kNewStage);
  Edit({{"select", {{"id", "BOX"}}}});
  Edit({{"paint", Json::array({{3, 3}})}});
  Edit({{"view", {1, 0}}});
  Json ed = Editor();
  EXPECT_EQ(ed["cells"][0]["x"], 9) << "the view shows sub-map (1,0)";
  EXPECT_EQ(ed["cells"][0]["kind"], "VOID");
  Edit({{"tile", "NORMAL"}});
  Edit({{"paint", Json::array({{12, 3}})}});
  Edit({{"view", {0, 0}}});
  ed = Editor();
  EXPECT_EQ(Blocks(ed, 3, 3), "BOX:1") << "the model kept the first view's paint";
  // Stepping back from stage 1 opens stage 0, which has no file: the base map.
  Open(1);
  Edit({{"stage", 0}});
  ed = Editor();
  EXPECT_EQ(ed["stage"], 0);
  EXPECT_TRUE(ed["refusal"].get<std::string>().empty());
  EXPECT_EQ(ed["moves"], 30);
}

// The palette's spawn tables are the ones a play rolls, read from the shipped file.
TEST_F(EditorTest, ThePaletteShowsTheShippedSpawnTables) {
  CopyShipped(1);
  Open(1);
  ASSERT_NE(engine::Runtime::Get().FindObjectOfType<board::SpecialTileItemList>(), nullptr);
  Edit({{"select", {{"id", "SPECIAL_TILE"}, {"etc", 0}}}});
  EXPECT_FALSE(Editor()["spawnTable"].empty());
}

}  // namespace
