// The editor's stage panels and its stage files: refill weights, colour split, sub-map order,
// saving the file the game reads (also before the stage has a mission), barricades on the side
// painted, tunnel ends told apart by their colour, refusing damaged files, and every shipped
// stage opened and saved back unchanged in every field the game reads, playing as it did.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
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

// A stage may be saved before it has a mission: the file is written with the warning, opens in
// the editor again to be finished, and the game still refuses to play it.
TEST_F(EditorTest, SavingWithoutAMissionWritesTheFileWithTheWarning) {
  Open(kNewStage);
  Json ed = Editor();
  for (const auto& m : ed["missions"]) Edit({{"mission", {{"id", m["id"]}, {"color", m["color"]}, {"count", 0}}}});
  Edit({{"select", {{"id", "BOX"}}}});
  Edit({{"paint", Json::array({{4, 4}})}});
  engine::Log::TakeRecent();
  ASSERT_TRUE(Edit({{"save", true}})["saved"]);
  bool logged = false;
  for (const auto& line : engine::Log::TakeRecent()) logged |= line == "[error] Mission Count Zero";
  EXPECT_TRUE(logged);
  ed = Editor();
  EXPECT_NE(ed["status"].get<std::string>().find("saved 0500.json; Mission Count Zero"), std::string::npos) << ed["status"];
  ASSERT_EQ(ed["warnings"].size(), 1u);
  EXPECT_EQ(ed["warnings"][0].get<std::string>().rfind("Mission Count Zero", 0), 0u);

  const std::string text = SavedText(kNewStage);
  StageMapData saved;
  ASSERT_TRUE(foundation::ResourceLoader<StageMapData>::Parse(text, "0500.json").ok()) << text;
  EXPECT_TRUE(foundation::ResourceLoader<StageMapData>::Parse(text, "0500.json").record.missions.empty());
  EXPECT_FALSE(foundation::DataContainer::ReadStageText(text, "0500.json", saved)) << "the game does not play it";

  Open(kNewStage);
  ed = Editor();
  EXPECT_EQ(ed["refusal"], "");
  EXPECT_TRUE(ed["missions"].empty());
  EXPECT_EQ(Blocks(ed, 4, 4), "BOX:1");
}

// The object records of a saved stage, as a multiset.
std::multiset<std::tuple<int, int, int>> SavedObjects(const StageMapData& r) {
  std::multiset<std::tuple<int, int, int>> out;
  for (int i = 0; i < r.ObjectCount(); ++i) {
    const auto k = static_cast<size_t>(i);
    out.insert({r.object_XY[k], r.object_EtcID[k], r.object_ColorHp[k]});
  }
  return out;
}

// Barricades painted on each side of a cell are saved on the edge they were painted on: the
// left and right sides as vertical barricades (etc 1) on the left edge of the cell and of its
// right neighbour, the upper and lower sides as horizontal ones (etc 0), and they reopen there.
TEST_F(EditorTest, ABarricadeIsSavedOnTheSideItWasPaintedOn) {
  Open(kNewStage);
  const struct {
    const char* side;  // the palette's colour entry of that side
    int x, y;
  } paints[] = {{"YELLOW", 3, 4}, {"GREEN", 5, 4}, {"RED", 2, 6}, {"BLUE", 7, 6}};  // LEFT, RIGHT, UP, DOWN
  for (const auto& p : paints) {
    Edit({{"select", {{"id", "BARRICADE"}, {"color", p.side}}}});
    Edit({{"paint", Json::array({{p.x, p.y}})}});
  }
  ASSERT_TRUE(Edit({{"save", true}})["saved"]);
  StageMapData saved;
  ASSERT_TRUE(foundation::DataContainer::ReadStageText(SavedText(kNewStage), "0500.json", saved));
  std::multiset<std::tuple<int, int, int>> barricades;
  for (const auto& o : SavedObjects(saved))
    if (std::get<1>(o) % 1000 == 33) barricades.insert(o);
  const std::multiset<std::tuple<int, int, int>> want{
      {304, 1033, 601}, {604, 1033, 601}, {206, 33, 601}, {707, 33, 601}};
  EXPECT_EQ(barricades, want);
  Open(kNewStage);
  const Json b = Editor()["objects"]["barricades"];
  EXPECT_EQ(b["vertical"], Json::array({{3, 4}, {6, 4}}));
  EXPECT_EQ(b["horizontal"], Json::array({{2, 6}, {7, 7}}));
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

// Every field of a stage file the game reads, as the game reads it: the refill table entry by
// entry in its order (the order of the weighted draw), the plain pieces' weights included, the
// missions without empty slots, and the object records whole, as a multiset (the editor writes
// them in its own order; the play lines below show that the order does not change the play).
struct ReadFields {
  int moves = 0;
  int mapSize = 0;
  std::vector<int> order, tiles, refill, missions;
  std::multiset<std::tuple<int, int, int>> objects;
  bool operator==(const ReadFields&) const = default;
};

ReadFields Read(const StageMapData& r) {
  ReadFields f;
  f.moves = r.moveCount;
  f.mapSize = r.mapSize;
  f.order = r.multimapOrder;
  f.tiles = r.tiles;
  f.refill = r.basicBlocks;
  for (int m : r.missions)
    if (m != -1) f.missions.push_back(m);
  for (int i = 0; i < r.ObjectCount(); ++i) {
    const auto k = static_cast<size_t>(i);
    f.objects.insert({r.object_XY[k], r.object_EtcID[k], r.object_ColorHp[k]});
  }
  return f;
}

// What differs, field by field, for the failure message.
std::string Differences(const ReadFields& a, const ReadFields& b) {
  auto list = [](const std::vector<int>& v) {
    std::string out;
    for (int x : v) out += (out.empty() ? "" : ",") + std::to_string(x);
    return "[" + out + "]";
  };
  std::string out;
  if (a.moves != b.moves) out += " moveCount";
  if (a.mapSize != b.mapSize) out += " mapSize";
  if (a.order != b.order) out += " multimapOrder";
  if (a.tiles != b.tiles) out += " tiles";
  if (a.refill != b.refill) out += " basicBlocks " + list(a.refill) + " became " + list(b.refill);
  if (a.missions != b.missions) out += " missions " + list(a.missions) + " became " + list(b.missions);
  for (const auto& o : a.objects)
    if (a.objects.count(o) != b.objects.count(o))
      out += " object (" + std::to_string(std::get<0>(o)) + "," + std::to_string(std::get<1>(o)) + "," +
             std::to_string(std::get<2>(o)) + ") x" + std::to_string(a.objects.count(o)) + " became x" +
             std::to_string(b.objects.count(o));
  for (const auto& o : b.objects)
    if (!a.objects.count(o))
      out += " new object (" + std::to_string(std::get<0>(o)) + "," + std::to_string(std::get<1>(o)) + "," +
             std::to_string(std::get<2>(o)) + ")";
  return out;
}

std::vector<int> ShippedStages() {
  std::vector<int> stages;
  for (const auto& e : std::filesystem::directory_iterator(GQ_SOURCE_DIR "/assets/MapData")) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() != ".json" || stem.empty() ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    stages.push_back(std::stoi(stem));
  }
  std::sort(stages.begin(), stages.end());
  return stages;
}

// A board with vertical barricades (which the shipped stages lack), saved as the editor saves.
constexpr int kBarricadeFixture = 9901;

// A designer who opens a stage and saves it untouched must get the stage back: every shipped
// stage (and the barricade board) is opened in the editor and saved, and the file written holds
// the same value in every field the game reads; saving that file again changes nothing at all.
TEST_F(EditorTest, EveryShippedStageIsSavedBackUnchangedInEveryFieldTheGameReads) {
  std::vector<int> stages = ShippedStages();
  ASSERT_GE(stages.size(), 200u);
  for (int stage : stages) CopyShipped(stage);
  std::filesystem::copy(GQ_SOURCE_DIR "/tests/fixtures/MapData/9901.json", assets_ + "/MapData/9901.json");
  stages.push_back(kBarricadeFixture);
  Open(stages.front());
  auto* e = editor::EditorEngine::GetInstance();
  ASSERT_NE(e, nullptr);
  int unchanged = 0;
  for (int stage : stages) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    auto loaded = foundation::ResourceLoader<StageMapData>::Load(foundation::ResourceLoaderBase::StageFileName(stage));
    ASSERT_TRUE(loaded.ok());
    const StageMapData original = loaded.record;
    // What the scene does when it opens a stage, without loading the whole game data again.
    board::StageManager::StageNumber = stage;
    e->OpenStage();
    ASSERT_TRUE(e->Refusal().empty()) << e->Refusal();
    ASSERT_TRUE(e->SaveData()) << e->Status();
    StageMapData saved;
    ASSERT_TRUE(foundation::DataContainer::ReadStageText(SavedText(stage), "saved", saved)) << "the game plays what was saved";
    EXPECT_EQ(saved.stageNum, stage);
    const std::string diff = Differences(Read(original), Read(saved));
    EXPECT_TRUE(diff.empty()) << "opened and saved, the stage changed:" << diff;
    unchanged += diff.empty() ? 1 : 0;
    // Opening what the editor wrote and saving it again changes nothing at all.
    e->OpenStage();
    ASSERT_TRUE(e->SaveData());
    StageMapData again;
    ASSERT_TRUE(foundation::DataContainer::ReadStageText(SavedText(stage), "again", again));
    EXPECT_EQ(foundation::ResourceLoader<StageMapData>::ToJson(again), foundation::ResourceLoader<StageMapData>::ToJson(saved));
  }
  EXPECT_EQ(unchanged, static_cast<int>(stages.size()));
}

// The per-play lines of the game's auto-play of a stage from a fixed seed, reading the stages
// from the given asset folders (the first that has a file wins).
std::vector<std::string> AutoPlayLines(int stage, const std::vector<std::string>& assets, const std::string& dataDir) {
  std::string cmd = std::string(GQ_GAME_BINARY) + " --headless --autoplay --stage " + std::to_string(stage) +
                    " --plays 2 --seed 7 --data-dir '" + dataDir + "'";
  for (const auto& a : assets) cmd += " --assets '" + a + "'";
  cmd += " 2>/dev/null";
  std::vector<std::string> lines;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return lines;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (line.find("\"play\":") != std::string::npos) lines.push_back(line);
  return lines;
}

// Saved by the editor, a stage plays as it did: the game's auto-play from a fixed seed ends every
// play the same on the shipped file and on the saved one, for a sample of shipped stages and the
// vertical barricades' board.
TEST_F(EditorTest, AStageSavedByTheEditorPlaysAsItDid) {
  const int stages[] = {19, 56, 59, 61, 66, 69, 70, 73, kBarricadeFixture};
  std::filesystem::copy(GQ_SOURCE_DIR "/tests/fixtures/MapData/9901.json", assets_ + "/MapData/9901.json");
  for (int stage : stages)
    if (stage != kBarricadeFixture) CopyShipped(stage);
  Open(stages[0]);
  auto* e = editor::EditorEngine::GetInstance();
  ASSERT_NE(e, nullptr);
  for (int stage : stages) {
    board::StageManager::StageNumber = stage;
    e->OpenStage();
    ASSERT_TRUE(e->SaveData()) << stage << ": " << e->Status();
  }
  const std::string data = dir_ + "/autoplay";
  for (int stage : stages) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const auto shipped = AutoPlayLines(stage, {GQ_SOURCE_DIR "/assets", GQ_SOURCE_DIR "/tests/fixtures"}, data + "/shipped");
    const auto saved = AutoPlayLines(stage, {assets_}, data + "/saved");
    ASSERT_EQ(shipped.size(), 2u);
    EXPECT_EQ(saved, shipped);
  }
}

}  // namespace

namespace {

// An id-34 record is a tunnel entrance only with colour 0, as the editor writes entrances; with
// any other colour it is an exit.
TEST_F(EditorTest, AnId34RecordIsAnEntranceOnlyWithColourZero) {
  std::string tiles;
  for (int i = 0; i < 81; ++i) tiles += (i ? "," : "") + std::string(i < 9 ? "32" : i < 72 ? "30" : "33");
  // (2,3) written as an entrance, (5,4) with colour 6.
  PutStage(7, R"({"stageNum":7,"moveCount":20,"mapSize":11,"basicBlocks":[250000,250001,250002,250003],"multimapOrder":[0],"tiles":[)" +
                  tiles + R"(],"missions":[100000],"object_XY":[203,504],"object_EtcID":[206034,507034],"object_ColorHp":[1,601]})");
  Open(7);
  ASSERT_EQ(Editor()["refusal"], "");
  Json t = Editor()["objects"]["tunnels"];
  EXPECT_EQ(t["entrances"], Json::array({{2, 3}}));
  EXPECT_EQ(t["exits"], Json::array({{5, 4}})) << "colour 6: an exit";
  // Every shipped tunnel opens as the pair it is: no entrance read as an exit, none lost.
  int tunnels = 0;
  for (int stage : ShippedStages()) {
    StageMapData r;
    auto loaded = foundation::ResourceLoader<StageMapData>::Parse(SavedShipped(stage), "shipped");
    ASSERT_TRUE(loaded.ok());
    r = loaded.record;
    Json entrances = Json::array(), exits = Json::array();
    for (int i = 0; i < r.ObjectCount(); ++i) {
      const auto o = r.ObjectAt(i);
      if (o.id == 34) (o.color == 0 ? entrances : exits).push_back(Json::array({o.x, o.y}));
      if (o.id == 35) exits.push_back(Json::array({o.x, o.y}));
    }
    if (entrances.empty() && exits.empty()) continue;
    SCOPED_TRACE("stage " + std::to_string(stage));
    EXPECT_EQ(entrances.size(), exits.size());
    CopyShipped(stage);
    Open(stage);
    t = Editor()["objects"]["tunnels"];
    EXPECT_EQ(t["entrances"], entrances);
    EXPECT_EQ(t["exits"], exits);
    tunnels += static_cast<int>(entrances.size());
  }
  EXPECT_GT(tunnels, 0) << "the shipped stages hold tunnels";
}

}  // namespace
