// The order in which the released stages bring in their mechanics: each one is first used by the
// stage that the stage table of assets/MapData/README.md says introduces it, that stage opens
// with its practice tutorial, and no stage uses a mechanic before it has been introduced.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "blocks/EID.h"
#include "board/EDirection.h"
#include "board/ETileKind.h"
#include "engine/core/Json.h"
#include "foundation/StageMapData.h"

namespace {

// Replays the stages in order and compares what each one uses for the first time with what the
// README's stage table declares for it. Stage files are reduced to sets of mechanic names, and the
// table to a map from stage to names, so the two sides meet as plain strings and must be spelled
// alike. The set of names already seen grows from stage to stage, which is why the walk has to run
// upwards from 1. The release count and the tutorial stages come from two further asset files.
const std::string kAssets = GQ_SOURCE_DIR "/assets/";

// A file that cannot be opened gives an empty string, not an error, so callers have to check what
// they parsed.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A missing key or a value that is not an array gives an empty list.
std::vector<int> Ints(const engine::Json& j, const char* key) {
  std::vector<int> out;
  if (j.contains(key) && j[key].is_array())
    for (const auto& v : j[key]) out.push_back(v.get<int>());
  return out;
}

// Returns false, with rec untouched, when the text is not a JSON object. Numbers the file leaves
// out become 0.
bool LoadStage(int stage, foundation::StageMapData& rec) {
  char name[32];
  // Pads to four digits: stage 7 reads MapData/0007.json.
  std::snprintf(name, sizeof name, "MapData/%04d.json", stage);
  const engine::Json j = engine::ParseJson(ReadText(kAssets + name));
  if (!j.is_object()) return false;
  rec.stageNum = j.value("stageNum", 0);
  rec.moveCount = j.value("moveCount", 0);
  rec.mapSize = j.value("mapSize", 0);
  rec.basicBlocks = Ints(j, "basicBlocks");
  rec.multimapOrder = Ints(j, "multimapOrder");
  rec.tiles = Ints(j, "tiles");
  rec.missions = Ints(j, "missions");
  rec.object_XY = Ints(j, "object_XY");
  rec.object_EtcID = Ints(j, "object_EtcID");
  rec.object_ColorHp = Ints(j, "object_ColorHp");
  return true;
}

// An id without a name still yields a distinct string, so it counts as a mechanic and fails the
// comparison unless the table declares it.
std::string IdName(int id) {
  const std::string_view name = blocks::ToString(static_cast<blocks::EID>(id));
  return name.empty() ? "id " + std::to_string(id) : std::string(name);
}

// The mechanics a stage uses: what its objects, refill and missions name (plain pieces are none,
// a gear's core comes with its gear), ladders, pieces falling other than down, and sub-maps.
std::set<std::string> Used(const foundation::StageMapData& rec) {
  std::set<std::string> out;
  for (int i = 0; i < rec.ObjectCount(); ++i) out.insert(IdName(rec.ObjectAt(i).id));
  for (const auto& b : rec.BasicBlocks()) out.insert(IdName(b.id));
  for (const auto& m : rec.Missions()) out.insert(IdName(m.id));
  for (int t : rec.tiles) {
    const auto code = foundation::StageMapData::DecodeTile(t);
    if (code.kind == static_cast<int>(board::ETileKind::LADDER)) out.insert("LADDER");
    // A void cell's direction is ignored, so it adds no gravity mechanic.
    if (code.kind != static_cast<int>(board::ETileKind::VOID) &&
        code.direction != static_cast<int>(board::EDirection::DOWN))
      out.insert("GRAVITY_" + std::string(board::ToString(static_cast<board::EDirection>(code.direction))));
  }
  // Two sub-maps across and one down give 2 and count; a single map gives 1 and does not.
  if (rec.SubMapsAcross() * rec.SubMapsDown() > 1) out.insert("MULTIMAP");
  out.erase("NORMAL");
  out.erase("GEAR_CORE");
  return out;
}

// The stage table's "new" column: stage -> the names written in backticks.
std::map<int, std::set<std::string>> DeclaredIntroductions() {
  std::map<int, std::set<std::string>> out;
  std::istringstream lines(ReadText(kAssets + "MapData/README.md"));
  std::string line;
  // Stays -1 until a header with a "new" column is met, so numbered rows before it are ignored.
  // Each later stage header sets it again.
  int column = -1;
  while (std::getline(lines, line)) {
    if (line.rfind("| stage |", 0) == 0) {
      // Find the column headed "new".
      std::istringstream head(line);
      std::string cell;
      int i = 0;
      column = -1;
      // The text before the leading bar is cell 0, which makes "stage" cell 1. Rows are split the
      // same way, so the index found here fits them too. The heading needs exactly one space on
      // each side.
      while (std::getline(head, cell, '|')) {
        if (cell == " new ") column = i;
        ++i;
      }
      continue;
    }
    // In "| 12 | ..." the character at index 2 is the first digit, which filters out the separator
    // line and other tables' text rows. The length test must come before that index is read.
    if (column < 0 || line.size() < 3 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2])))
      continue;
    std::istringstream row(line);
    std::string cell;
    std::vector<std::string> cells;
    while (std::getline(row, cell, '|')) cells.push_back(cell);
    // A row too short to reach the column gets no map entry, and so shows up in the caller's row
    // count.
    if (static_cast<int>(cells.size()) <= column) continue;
    const int stage = std::stoi(cells[1]);
    // Creates the entry even when the cell names nothing, since the caller expects one for every
    // released stage. Two rows for one stage merge into one entry.
    std::set<std::string>& names = out[stage];
    const std::string& text = cells[column];
    // For "`LADDER`, `X`" the marks at 0 and 7 give LADDER, and the search resumes at 8 and finds
    // the next mark at 10. Moving open to close matters: otherwise the closing mark would be taken
    // for an opening one and ", " would become a name.
    for (size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open + 1)) {
      const size_t close = text.find('`', open + 1);
      if (close == std::string::npos) break;
      names.insert(text.substr(open + 1, close - open - 1));
      open = close;
    }
  }
  return out;
}

// A row without a stage adds -1, which matches no stage because the walk starts at 1.
std::set<int> StagesWithTutorial() {
  std::set<int> out;
  const engine::Json j = engine::ParseJson(ReadText(kAssets + "PracticeTutorialData.json"));
  if (j.is_object() && j.contains("tutoDatas"))
    for (const auto& row : j["tutoDatas"]) out.insert(row.value("stage", -1));
  return out;
}

// Gives 0 when the config is unreadable or lacks the key, which the test's lower bound then
// rejects.
int ReleasedStages() {
  const engine::Json j = engine::ParseJson(ReadText(kAssets + "build_config.json"));
  return j.is_object() ? j.value("releaseStage", 0) : 0;
}

TEST(StageOrderTest, EachMechanicIsIntroducedByItsOwnStageWithATutorialBeforeAnyOtherUsesIt) {
  const int released = ReleasedStages();
  ASSERT_GE(released, 200);
  const auto declared = DeclaredIntroductions();
  ASSERT_EQ(static_cast<int>(declared.size()), released) << "the stage table has not one row a released stage";
  const std::set<int> tutored = StagesWithTutorial();
  std::set<std::string> seen;
  int introducing = 0;
  for (int stage = 1; stage <= released; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    // A new record for each stage, so nothing carries over from the one before.
    foundation::StageMapData rec;
    ASSERT_TRUE(LoadStage(stage, rec)) << "no stage file";
    ASSERT_TRUE(rec.Problems().empty());
    const std::set<std::string> used = Used(rec);
    std::set<std::string> fresh;
    for (const std::string& m : used)
      if (!seen.count(m)) fresh.insert(m);
    const auto it = declared.find(stage);
    const std::set<std::string> said = it == declared.end() ? std::set<std::string>{} : it->second;
    // This loop and the next check both directions, so together they demand that fresh and said
    // are equal. With X already seen and X and LADDER used, only a row declaring exactly LADDER
    // passes.
    for (const std::string& m : fresh)
      EXPECT_TRUE(said.count(m)) << m << " is used before the stage that introduces it";
    for (const std::string& m : said)
      EXPECT_TRUE(fresh.count(m)) << m << " is said to be introduced here, but "
                                  << (seen.count(m) ? "an earlier stage uses it" : "the stage does not use it");
    if (!said.empty()) {
      // Counts stages, not mechanics: a stage that brings in two adds one.
      ++introducing;
      EXPECT_TRUE(tutored.count(stage)) << "the stage introduces a mechanic without a tutorial";
    }
    // Must follow the checks, whose message asks whether an earlier stage used the mechanic.
    // Undeclared names are added as well, so a missing declaration is reported once and not again
    // at every later stage.
    seen.insert(used.begin(), used.end());
  }
  // Keeps the test from passing on data that introduces next to nothing.
  EXPECT_GE(introducing, 40);
}

}  // namespace
