// The editor scene for tests: the real scene builder and driver verbs on a copy of the shipped
// game data in a scratch folder (so saving and damaged files never touch assets/), with helpers
// to send edit commands and read the "editor" dump back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/StageManager.h"
#include "editor/EditorAutoModeControll.h"
#include "editor/EditorScenes.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "foundation/GameDataObject.h"
#include "foundation/ResourceLoader.h"

void RegisterFoundationDriver();

class EditorTest : public ::testing::Test {
 protected:
  // Order matters: the scratch assets and GQ_ASSETS are in place before the runtime is reset and
  // the scenes and the game data object are created, so whatever reads the variable from then on
  // finds the copy.
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / ("gq_editor_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir_);
    assets_ = dir_ + "/assets";
    fs::create_directories(assets_ + "/MapData");
    // The game data without its stages: each test puts in the stage files it needs.
    for (const auto& e : fs::directory_iterator(GQ_SOURCE_DIR "/assets")) {
      // Only the base map is copied from MapData, below; a stage without a file opens as that map.
      if (e.path().filename() == "MapData") continue;
      fs::copy(e.path(), assets_ + "/" + e.path().filename().string(), fs::copy_options::recursive);
    }
    fs::copy(GQ_SOURCE_DIR "/assets/MapData/Base_Mapdata.json", assets_ + "/MapData/Base_Mapdata.json");
    // Copied into a string because setenv may invalidate the pointer getenv returned. Empty stands
    // for "not set", and TearDown then removes the variable.
    savedAssets_ = std::getenv("GQ_ASSETS") ? std::getenv("GQ_ASSETS") : "";
    ::setenv("GQ_ASSETS", assets_.c_str(), 1);
    engine::Runtime::Reset();
    engine::KeyValueStore::SetDefaultPath(dir_ + "/prefs.sqlite");
    engine::Log::TakeRecent();
    foundation::ResourceLoaderBase::SetOutputFolder(assets_ + "/MapData");
    editor::RegisterEditorScenes();
    editor::RegisterEditorDriver();
    foundation::CreateGameDataObject();
  }
  // Puts the process-wide settings back for the next test. The folder goes last, after the runtime
  // and the preferences store in it have been reset.
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    foundation::ResourceLoaderBase::SetOutputFolder("");
    board::StageManager::StageNumber = 0;
    if (savedAssets_.empty()) ::unsetenv("GQ_ASSETS");
    else ::setenv("GQ_ASSETS", savedAssets_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }

  // Writes the text as it is, replacing a file already there, so a test can also put in damaged
  // data. The number is padded to four digits: stage 500 becomes 0500.json.
  void PutStage(int stage, const std::string& text) {
    std::ofstream(assets_ + "/MapData/" + foundation::ResourceLoaderBase::Pad(stage, 4) + ".json") << text;
  }
  void CopyShipped(int stage) {
    const std::string name = foundation::ResourceLoaderBase::Pad(stage, 4) + ".json";
    std::filesystem::copy(std::string(GQ_SOURCE_DIR "/assets/MapData/") + name, assets_ + "/MapData/" + name,
                          std::filesystem::copy_options::overwrite_existing);
  }
  // Reads the shipped stage from the source tree, where SavedText reads the scratch copy; both
  // give an empty string when the file cannot be opened.
  static std::string SavedShipped(int stage) {
    std::ifstream in(std::string(GQ_SOURCE_DIR "/assets/MapData/") + foundation::ResourceLoaderBase::Pad(stage, 4) + ".json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string SavedText(int stage) {
    std::ifstream in(assets_ + "/MapData/" + foundation::ResourceLoaderBase::Pad(stage, 4) + ".json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // An answer without "ok" counts as a failure. The check does not stop the test, so the answer is
  // returned either way.
  engine::Json Do(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  // The default is true here, so a command passes as refused only when its answer says "ok": false
  // outright.
  engine::Json Refused(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_FALSE(answer.value("ok", true)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  void Open(int stage) { Do({{"do", "load"}, {"scene", "PC_EditorScene"}, {"stage", stage}}); }
  // Takes the fields by value because it adds the verb to them; one call may carry several fields,
  // such as "select" and "rail".
  engine::Json Edit(engine::Json fields) {
    fields["do"] = "edit";
    return Do(fields);
  }
  // Dumps afresh on each call and returns a snapshot, so a test must call it again after an edit
  // to see the change.
  engine::Json Editor() { return Do({{"do", "dump"}})["editor"]; }
  // x and y are model coordinates: with view (1,0) the first cell has x 9. The result refers into
  // ed, so ed must outlive it. A cell that is not shown gives a null value.
  static const engine::Json& CellAt(const engine::Json& ed, int x, int y) {
    for (const auto& c : ed["cells"])
      if (c["x"] == x && c["y"] == y) return c;
    // Static so that the returned reference stays valid after the call.
    static const engine::Json none;
    return none;
  }
  // The ids on a shown cell, bottom layer first.
  static std::string Blocks(const engine::Json& ed, int x, int y) {
    // Each block becomes id:hp, joined by commas, as in "BOX:1"; a cell without blocks gives an
    // empty string.
    std::string out;
    for (const auto& b : CellAt(ed, x, y)["blocks"])
      out += (out.empty() ? "" : ",") + b["id"].get<std::string>() + ":" + std::to_string(b["hp"].get<int>());
    return out;
  }
  // Id and colour must both match. A missing row also gives 0, so a test that a row is gone has to
  // look through the missions itself.
  static int MissionCount(const engine::Json& ed, const std::string& id, const std::string& color = "NONE") {
    for (const auto& m : ed["missions"])
      if (m["id"] == id && m["color"] == color) return m["count"];
    return 0;
  }

  std::string dir_, assets_, savedAssets_;
};

// The editor scene for the auto test, whose statistics files go to the working directory: a
// scratch one, and the auto test's shared state back at rest afterwards.
class EditorAutoTest : public EditorTest {
 protected:
  void SetUp() override {
    // Must come first, because it creates dir_ and the work folder lies inside it.
    EditorTest::SetUp();
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::create_directories(dir_ + "/work");
    std::filesystem::current_path(dir_ + "/work");
  }
  void TearDown() override {
    // Leaves the scratch folder before the base TearDown deletes it, so the process is never left
    // in a removed directory.
    std::filesystem::current_path(oldCwd_);
    // These are static and would carry the auto switches, records and stage into the next test.
    editor::EditorAutoModeControll::_isAutoMode = false;
    editor::EditorAutoModeControll::_isAutoFull = false;
    editor::EditorAutoModeControll::_isChallengeInfo.clear();
    editor::EditorAutoModeControll::_isStartStage = 0;
    EditorTest::TearDown();
  }
  // The path is relative, so it finds this test's files only while the working directory is the
  // scratch one.
  static bool Written(int stage) { return std::filesystem::exists("TestStage " + std::to_string(stage) + ".json"); }
  static std::string FileText(int stage) {
    std::ifstream in("TestStage " + std::to_string(stage) + ".json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::filesystem::path oldCwd_;
};
