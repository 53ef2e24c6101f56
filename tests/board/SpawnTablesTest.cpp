// The spawn tables of special start cells as the play scene reads them from the data file: the
// shipped tables, and a file whose faulty entries are named in the log and skipped while the
// rest of the table keeps its place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/SpecialTileItemList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace {

namespace fs = std::filesystem;

// Runs the real table loader against files on disk. Each test points the resource root at the
// shipped assets or at a temporary directory, has a fresh SpecialTileItemList load by name, then
// checks the resulting lists, the log, or both. The resource root and the log are static state
// shared by the whole process, so SetUp discards old log lines and TearDown restores the root.
// Within a test the order is load, then read the log, then look at the tables.
class SpawnTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    // The process id keeps test processes that run at the same time from writing into each other's
    // directory.
    dir_ = (fs::temp_directory_path() / ("gq_spawn_" + std::to_string(::getpid()))).string();
    fs::create_directories(dir_);
    // Drops whatever was logged earlier, so that a later search finds only lines from this test.
    engine::Log::TakeRecent();
    tables_ = engine::GameObject::Create("SpecialTileItemList")->AddComponent<board::SpecialTileItemList>();
  }
  void TearDown() override {
    // The root must leave dir_ before that directory is deleted below, as the setting outlives the
    // fixture.
    engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
    engine::Runtime::Reset();
    fs::remove_all(dir_);
  }
  // The stream is a temporary, so it is flushed and closed at the end of its statement, before
  // Load opens the file. The root stays on dir_ afterwards, which lets a test call Load again
  // without rewriting anything.
  void LoadText(const std::string& text) {
    std::ofstream(dir_ + "/SpawnTables.json") << text;
    engine::Resources::SetRoot(dir_);
    tables_->Load("SpawnTables");
  }
  // Taking the lines also empties the log, so a second call after the same load would no longer
  // find them. Check one message per load, or collect the lines once and search those.
  static bool Logged(const std::string& part) {
    for (const auto& l : engine::Log::TakeRecent())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::string dir_;
  // The fixture never deletes this; SetUp makes a new component for each test.
  board::SpecialTileItemList* tables_ = nullptr;
};

TEST_F(SpawnTablesTest, TheShippedTablesGiveRelicCellsTheThirdRelic) {
  engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
  tables_->Load(board::SpecialTileItemList::kFileName);
  // Tables 0, 1 and 2 are read below, hence at least three; the assertion ends the test before a
  // null table could be dereferenced.
  ASSERT_GE(tables_->specialItemLists.size(), 3u);
  for (int relicTable : {1, 2}) {
    const auto* t = tables_->GetSpecialItems(relicTable);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(std::any_of(t->begin(), t->end(), [](const auto& e) { return e.blockInfo.ID == blocks::EID::DROP_RELIC3; }));
  }
  EXPECT_FALSE(tables_->GetSpecialItems(0)->empty());
  // Numbers start at 0, so the size is the first number past the end, and it gives null rather
  // than an empty table.
  EXPECT_EQ(tables_->GetSpecialItems(static_cast<int>(tables_->specialItemLists.size())), nullptr);
}

TEST_F(SpawnTablesTest, AFaultyEntryIsNamedAndSkippedAndLaterTablesKeepTheirNumbers) {
  struct Case {
    const char* entry;
    const char* logged;
  };
  // One fault a row: an unknown id, an unknown colour, a weight too high, a weight that is not
  // whole, zero hp, and an entry that is a bare string.
  const Case cases[] = {{R"({"id": "NOT_A_BLOCK", "persent": 5})", "field 'id'"},
                        {R"({"id": "RHOMBUS", "color": "PINK", "persent": 5})", "field 'color'"},
                        {R"({"id": "RHOMBUS", "persent": 150})", "field 'persent'"},
                        {R"({"id": "RHOMBUS", "persent": 2.5})", "field 'persent'"},
                        {R"({"id": "RHOMBUS", "hp": 0, "persent": 5})", "field 'hp'"},
                        {R"("RHOMBUS")", "not an object"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The faulty entry sits at index 1 behind a good one, which gives the "table 0 entry 1" in the
    // message. Table 0 must end with its one good entry, and the second table must still answer to
    // number 1 with weight 7.
    LoadText(std::string(R"({"tables": [[{"id": "HORIZONTAL", "persent": 10}, )") + c.entry +
             R"(], [{"id": "X", "color": "NONE", "hp": 1, "etc": 0, "persent": 7}]]})");
    EXPECT_TRUE(Logged(std::string("SpawnTables: table 0 entry 1: ") + c.logged));
    ASSERT_EQ(tables_->specialItemLists.size(), 2u);
    ASSERT_EQ(tables_->GetSpecialItems(0)->size(), 1u);
    EXPECT_EQ(tables_->GetSpecialItems(0)->front().blockInfo.ID, blocks::EID::HORIZONTAL);
    ASSERT_EQ(tables_->GetSpecialItems(1)->size(), 1u);
    EXPECT_EQ(tables_->GetSpecialItems(1)->front().persent, 7);
  }
}

TEST_F(SpawnTablesTest, AMalformedOrMissingFileLeavesNoTables) {
  // A good load comes first, so that the empty list after the malformed text shows the old table
  // was dropped and not merely never filled.
  LoadText(R"({"tables": [[{"id": "HORIZONTAL", "persent": 10}]]})");
  ASSERT_EQ(tables_->specialItemLists.size(), 1u);
  LoadText("{not json");
  EXPECT_TRUE(Logged("SpawnTables: field 'tables'"));
  EXPECT_TRUE(tables_->specialItemLists.empty());
  fs::remove(dir_ + "/SpawnTables.json");
  tables_->Load("SpawnTables");
  EXPECT_TRUE(Logged("SpawnTables: missing"));
  EXPECT_TRUE(tables_->specialItemLists.empty());
}

// Each play scene loads the tables again: a file the editor rewrote between two loads gives its
// new tables, the same file its same tables, and a file with a fault names it at every load.
TEST_F(SpawnTablesTest, EachLoadGivesTheFileAsItNowStands) {
  // Whole entries, so that only the faulty file logs anything.
  const std::string one = R"({"tables": [[{"id": "HORIZONTAL", "color": "NONE", "hp": 1, "etc": 0, "persent": 10}]]})";
  const std::string two =
      R"({"tables": [[{"id": "VERTICAL", "color": "NONE", "hp": 1, "etc": 0, "persent": 20}], [{"id": "X", "color": "NONE", "hp": 1, "etc": 0, "persent": 5}]]})";
  // The first entry's weight of 150 is refused, so the front of table 0 becomes the VERTICAL entry
  // with weight 3.
  const std::string faulty =
      R"({"tables": [[{"id": "RHOMBUS", "color": "NONE", "hp": 1, "etc": 0, "persent": 150}, {"id": "VERTICAL", "color": "NONE", "hp": 1, "etc": 0, "persent": 3}]]})";
  struct Step {
    const std::string* text;
    size_t tables;
    blocks::EID first;
    int weight;
    bool faultLogged;
  };
  // The order covers a repeated load, growth from one table to two, shrinking back to one, a fault
  // reported twice running, and a clean file straight after a faulty one.
  const Step steps[] = {{&one, 1, blocks::EID::HORIZONTAL, 10, false}, {&one, 1, blocks::EID::HORIZONTAL, 10, false},
                        {&two, 2, blocks::EID::VERTICAL, 20, false},   {&one, 1, blocks::EID::HORIZONTAL, 10, false},
                        {&faulty, 1, blocks::EID::VERTICAL, 3, true},  {&faulty, 1, blocks::EID::VERTICAL, 3, true},
                        {&two, 2, blocks::EID::VERTICAL, 20, false}};
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("load " + std::to_string(n++));
    tables_->specialItemLists.push_back({});  // what a scene's list held before is replaced
    LoadText(*step.text);
    // Both results come from a single pass, because taking the lines empties the log.
    int aboutTheFile = 0;
    bool faultLogged = false;
    for (const std::string& l : engine::Log::TakeRecent()) {
      aboutTheFile += l.find("SpawnTables") != std::string::npos;
      faultLogged = faultLogged || l.find("field 'persent'") != std::string::npos;
    }
    EXPECT_EQ(faultLogged, step.faultLogged);
    if (!step.faultLogged) EXPECT_EQ(aboutTheFile, 0) << "a whole file is read without a word";
    ASSERT_EQ(tables_->specialItemLists.size(), step.tables);
    ASSERT_EQ(tables_->GetSpecialItems(0)->size(), 1u);
    EXPECT_EQ(tables_->GetSpecialItems(0)->front().blockInfo.ID, step.first);
    EXPECT_EQ(tables_->GetSpecialItems(0)->front().persent, step.weight);
  }
}

}  // namespace
