// A test's own world: a fresh profile database in a temporary folder of this process, the shipped
// assets (unless GQ_ASSETS names others) and, when asked, the test boards, a seeded random stream
// and an empty recent log; Close puts the shared state back so that the next test in the same
// process starts clean. The fixtures of every folder start from it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "board/StageManager.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"

class TestProfile {
 public:
  // `name` keeps the folders of different test programs apart when ctest runs them side by side.
  void Open(const std::string& name, uint64_t seed, bool testBoards = true) {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Runtime::Reset();
    engine::KeyValueStore::SetDefaultPath(dir_ + "/prefs.sqlite");
    if (!std::getenv("GQ_ASSETS")) engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
    if (testBoards) engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
    engine::Random::Seed(seed);
    engine::Log::TakeRecent();
  }
  void Close() {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    board::StageManager::StageNumber = 0;
  }
  const std::string& Dir() const { return dir_; }

  // One driver command that the test expects to be taken.
  static engine::Json Do(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }

 private:
  std::string dir_;
};
