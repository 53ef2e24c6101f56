// The editor's stage panels and its stage files: refill weights, colour split, sub-map order,
// saving the file the game reads, refusing damaged files, and every shipped stage decoded and
// encoded again without losing anything.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "board/StageManager.h"
#include "editor/EditorEngine.h"
#include "foundation/DataContainer.h"
#include "foundation/StageMapData.h"
#include "tests/editor/EditorFixture.h"

using engine::Json;
using foundation::StageMapData;

namespace {

constexpr int kNewStage = 500;

std::vector<int> Weights(const Json& entries, const std::string& id) {
  std::vector<int> out;
  for (const auto& e : entries)
    if (e["id"] == id) out.push_back(e["percent"]);
  return out;
}

TEST_F(EditorTest, RefillRowsLeaveThePlainPiecesTheRestOf100) {
  Open(kNewStage);
  Edit({{"select", {{"id", "OAK"}}}});
  ASSERT_TRUE(Edit({{"refill_add", true}})["added"]);
  Edit({{"select", {{"id", "GIFTBOX"}}}});
  ASSERT_TRUE(Edit({{"refill_add", true}})["added"]);
  Edit({{"select", {{"id", "JAM"}}}});
  EXPECT_FALSE(Edit({{"refill_add", true}})["added"]) << "jam never refills";
  Edit({{"refill", {{"row", 1}, {"percent", 20}}}});
  Edit({{"refill", {{"row", 2}, {"percent", 10}}}});
  Json refill = Editor()["refill"];
  EXPECT_EQ(refill["rows"][0]["percent"], 70);
  EXPECT_FALSE(refill["red"]);
  // Over 100 in all: every field red, the plain pieces keep their last weight.
  Edit({{"refill", {{"row", 1}, {"percent", 95}}}});
  refill = Editor()["refill"];
  EXPECT_TRUE(refill["red"]);
  EXPECT_EQ(refill["rows"][0]["percent"], 70);
  EXPECT_EQ(refill["rows"][1]["percent"], 95);
  EXPECT_FALSE(Edit({{"refill_remove", 0}})["removed"]) << "the plain pieces' row stays";
}

TEST_F(EditorTest, ThePlainPieceRowSplitsIntoColoursAndLosesTheRemainder) {
  Open(kNewStage);
  struct Case {
    int colours;
    int other;  // weight of an oak row
    int share;
  };
  Edit({{"select", {{"id", "OAK"}}}});
  Edit({{"refill_add", true}});
  for (const Case& c : {Case{6, 0, 16}, Case{4, 30, 17}, Case{5, 0, 20}, Case{1, 0, 100}}) {
    Edit({{"colours", c.colours}});
    Edit({{"refill", {{"row", 1}, {"percent", c.other}}}});
    Json entries = Editor()["refill"]["entries"];
    EXPECT_EQ(Weights(entries, "NORMAL"), std::vector<int>(static_cast<size_t>(c.colours), c.share))
        << c.colours << " colours beside " << c.other;
  }
}

TEST_F(EditorTest, SubMapsTakeTheLowestFreeOrderAndShowDuplicatesInRed) {
  Open(kNewStage);
  // The base map plays sub-map (0,0) as order 1.
  Edit({{"multimap", {{"toggle", {1, 0}}}}});
  Edit({{"multimap", {{"toggle", {0, 1}}}}});
  Json mm = Editor()["multimap"];
  EXPECT_EQ(mm["order"], Json::array({0, 10, 1}));
  EXPECT_EQ(mm["mapSize"], 22);
  Edit({{"multimap", {{"order", {0, 1}}, {"value", 2}}}});
  mm = Editor()["multimap"];
  auto red = [&](int mx, int my) {
    for (const auto& s : mm["subs"])
      if (s["mx"] == mx && s["my"] == my) return s["red"].get<bool>();
    return false;
  };
  EXPECT_TRUE(red(1, 0));
  EXPECT_TRUE(red(0, 1));
  EXPECT_FALSE(red(0, 0));
  Json answer = Edit({{"multimap", {{"setting", 123}, {"value", 1}}}});
  EXPECT_FALSE(answer["accepted"]);
  EXPECT_EQ(Editor()["multimap"], mm) << "a three-digit sub-map changes nothing";
  // Switching a sub-map off empties its cells.
  Edit({{"view", {1, 0}}});
  Edit({{"tile", "NORMAL"}});
  Edit({{"paint", Json::array({{9, 0}, {10, 0}})}});
  Edit({{"select", {{"id", "BOX"}}}});
  Edit({{"paint", Json::array({{10, 0}})}});
  Edit({{"multimap", {{"toggle", {1, 0}}, {"on", false}}}});
  Json ed = Editor();
  EXPECT_EQ(CellAt(ed, 10, 0)["kind"], "VOID");
  EXPECT_EQ(Blocks(ed, 10, 0), "");
}

TEST_F(EditorTest, SavingWritesTheFileTheGameReadsAndReopensAsPainted) {
  Open(42);  // no file: the base map
  Edit({{"tile", "VOID"}});
  Edit({{"paint", Json::array({{0, 8}, {1, 8}})}});
  Edit({{"select", {{"id", "BIG_SIDE"}}}});
  Edit({{"paint", Json::array({{4, 3}})}});
  Edit({{"select", {{"id", "TUNNEL_ENTRANCE"}}}});
  Edit({{"paint", Json::array({{1, 2}})}});
  Edit({{"select", {{"id", "TUNNEL_EXIT"}}}});
  Edit({{"paint", Json::array({{1, 6}})}});
  Edit({{"moves", 17}});
  // A single-map stage is sub-map (0,0) even while the view shows another one.
  Edit({{"view", {2, 2}}});
  ASSERT_TRUE(Edit({{"save", true}})["saved"]);
  const std::string text = SavedText(42);
  StageMapData saved;
  ASSERT_TRUE(foundation::DataContainer::ReadStageText(text, "0042.json", saved)) << text;
  EXPECT_EQ(saved.stageNum, 42);
  EXPECT_EQ(saved.moveCount, 17);
  EXPECT_EQ(saved.multimapOrder, std::vector<int>({0}));
  EXPECT_EQ(saved.TileAt(0, 8) % 10, 1);
  EXPECT_EQ(saved.TileAt(2, 8), 33) << "the base map's last row stays END falling DOWN";
  std::set<std::tuple<int, int, int>> objects;
  for (int i = 0; i < saved.ObjectCount(); ++i)
    objects.insert({saved.object_XY[static_cast<size_t>(i)], saved.object_EtcID[static_cast<size_t>(i)],
                    saved.object_ColorHp[static_cast<size_t>(i)]});
  EXPECT_TRUE(objects.count({403, 16, 601}));
  EXPECT_TRUE(objects.count({106, 102035, 601})) << "the exit names its entrance";
  EXPECT_TRUE(objects.count({102, 106034, 1})) << "the entrance names its exit and is written with colour 0";
  // The editor opens the saved stage as it was painted.
  Open(42);
  Json ed = Editor();
  EXPECT_EQ(ed["moves"], 17);
  EXPECT_EQ(ed["view"], Json::array({0, 0}));
  EXPECT_EQ(CellAt(ed, 0, 8)["kind"], "VOID");
  EXPECT_EQ(CellAt(ed, 1, 2)["entrance"], 0);
  EXPECT_EQ(CellAt(ed, 1, 6)["exit"], 0);
  EXPECT_EQ(ed["objects"]["big"].size(), 1u);
}

// The game refuses to play a stage without a mission, so the editor says so and keeps the file
// from being written instead of leaving a stage that would play the base map.
TEST_F(EditorTest, SavingWithoutAMissionIsRefusedWithTheWarning) {
  Open(kNewStage);
  Json ed = Editor();
  for (const auto& m : ed["missions"]) Edit({{"mission", {{"id", m["id"]}, {"color", m["color"]}, {"count", 0}}}});
  engine::Log::TakeRecent();
  ASSERT_FALSE(Edit({{"save", true}})["saved"]);
  EXPECT_FALSE(std::filesystem::exists(assets_ + "/MapData/0500.json"));
  bool logged = false;
  for (const auto& line : engine::Log::TakeRecent()) logged |= line == "[error] Mission Count Zero";
  EXPECT_TRUE(logged);
  ed = Editor();
  EXPECT_NE(ed["status"].get<std::string>().find("Mission Count Zero"), std::string::npos);
  EXPECT_NE(std::find(ed["warnings"].begin(), ed["warnings"].end(), "Mission Count Zero"), ed["warnings"].end());
}

// A tunnel whose exit stands above its entrance in the same column sends the pieces round for
// ever: the editor names the cell and writes nothing; the same pair the other way up is saved.
TEST_F(EditorTest, ATunnelLeadingBackUpIsNotSaved) {
  Open(kNewStage);
  auto tunnel = [&](int fromY, int toY) {
    Edit({{"select", {{"id", "TUNNEL_ENTRANCE"}}}});
    Edit({{"paint", Json::array({{4, fromY}})}});
    Edit({{"select", {{"id", "TUNNEL_EXIT"}}}});
    Edit({{"paint", Json::array({{4, toY}})}});
  };
  tunnel(6, 2);
  ASSERT_FALSE(Edit({{"save", true}})["saved"]);
  EXPECT_FALSE(std::filesystem::exists(assets_ + "/MapData/0500.json"));
  const std::string status = Editor()["status"].get<std::string>();
  EXPECT_NE(status.find("tiles[22] (cell (4,2) falls round a loop"), std::string::npos) << status;
  Edit({{"select", {{"id", "TUNNEL_ENTRANCE"}}}});
  Edit({{"paint", Json::array({{4, 6}})}});  // the entrance painted again goes, with its exit
  ASSERT_TRUE(Editor()["objects"]["tunnels"]["entrances"].empty());
  tunnel(2, 6);
  EXPECT_TRUE(Edit({{"save", true}})["saved"]);
}

TEST_F(EditorTest, ADamagedStageFileIsRefusedWithItsFieldAndNeverOverwritten) {
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {R"({"stageNum":7,"moveCount":20,"mapSize":11,"basicBlocks":[1000000],"multimapOrder":[0],"tiles":[30,30],"missions":[]})", "tiles"},
      {R"({"stageNum":7,"moveCount":"many","mapSize":11})", "moveCount"},
      {"not json at all", "not JSON"},
  };
  for (const Case& c : cases) {
    PutStage(7, c.text);
    Open(7);
    Json ed = Editor();
    const std::string refusal = ed["refusal"];
    EXPECT_NE(refusal.find("MapData/0007"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(c.field), std::string::npos) << refusal;
    EXPECT_FALSE(Edit({{"save", true}})["saved"]);
    EXPECT_EQ(SavedText(7), c.text) << "the damaged file is left for the designer to look at";
  }
  // Starting again from the base map may replace it.
  Edit({{"base", true}});
  EXPECT_TRUE(Edit({{"save", true}})["saved"]);
  StageMapData saved;
  EXPECT_TRUE(foundation::DataContainer::ReadStageText(SavedText(7), "0007.json", saved));
}

// The stage as the game plays it, in a form that two codings of one stage share: refill chances
// of the plain pieces as equal shares of their colours (the editor keeps percentages and splits
// its plain-piece row evenly), object records as a multiset, and the colour part of barricades
// and tunnel ends (not read by the game) left out.
struct PlayedStage {
  int moves = 0;
  int mapSize = 0;
  std::vector<int> order, tiles, missions;
  std::set<int> normalColours;
  std::map<std::pair<int, int>, int> otherRefill;
  std::multiset<std::tuple<int, int, int>> objects;
  bool operator==(const PlayedStage&) const = default;
};

PlayedStage Played(const StageMapData& r) {
  PlayedStage p;
  p.moves = r.moveCount;
  p.mapSize = r.mapSize;
  p.order = r.multimapOrder;
  p.tiles = r.tiles;
  for (int m : r.missions)
    if (m != -1) p.missions.push_back(m);
  for (const auto& b : r.BasicBlocks()) {
    if (b.id == 0) p.normalColours.insert(b.color);
    else p.otherRefill[{b.id, b.color}] = b.weight;
  }
  for (int i = 0; i < r.ObjectCount(); ++i) {
    auto o = r.ObjectAt(i);
    int colorHp = r.object_ColorHp[static_cast<size_t>(i)];
    if (o.id == 33 || o.id == 34 || o.id == 35) colorHp = 0;
    p.objects.insert({r.object_XY[static_cast<size_t>(i)], r.object_EtcID[static_cast<size_t>(i)], colorHp});
  }
  return p;
}

TEST_F(EditorTest, EveryShippedStageRoundTripsThroughTheEditor) {
  int checked = 0;
  std::vector<int> stages;
  for (const auto& e : std::filesystem::directory_iterator(GQ_SOURCE_DIR "/assets/MapData")) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() != ".json" || stem.empty() ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    stages.push_back(std::stoi(stem));
  }
  std::sort(stages.begin(), stages.end());
  ASSERT_FALSE(stages.empty());
  for (int stage : stages) CopyShipped(stage);
  Open(stages.front());
  for (int stage : stages) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    StageMapData original;
    auto loaded = foundation::ResourceLoader<StageMapData>::Load(foundation::ResourceLoaderBase::StageFileName(stage));
    ASSERT_TRUE(loaded.ok());
    original = loaded.record;
    auto* e = editor::EditorEngine::GetInstance();
    ASSERT_NE(e, nullptr);
    // What the scene does when it opens a stage, without loading the whole game data again.
    board::StageManager::StageNumber = stage;
    e->OpenStage();
    ASSERT_TRUE(e->Refusal().empty()) << e->Refusal();
    StageMapData encoded;
    e->Map().ApplyData(encoded);
    EXPECT_TRUE(encoded.Problems().empty()) << "the game's stage-file checks";
    EXPECT_EQ(encoded.stageNum, stage);
    EXPECT_TRUE(Played(encoded) == Played(original)) << "decoded and encoded, the stage plays the same";
    // Decoding what the editor wrote and writing it again changes nothing at all.
    e->Map().MapSetting(&encoded);
    StageMapData again;
    e->Map().ApplyData(again);
    EXPECT_EQ(foundation::ResourceLoader<StageMapData>::ToJson(again), foundation::ResourceLoader<StageMapData>::ToJson(encoded));
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(stages.size()));
}

}  // namespace
