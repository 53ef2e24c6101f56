// The game started in this process the way the executable starts it, on a fresh profile, with
// every driver verb; tests play stages through the driver as a player would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "board/StageManager.h"
#include "engine/core/Device.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"

class StageFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / ("gq_stageflow_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Runtime::Reset();
    engine::Device::SetScreenSize(720, 1280);
    AppOptions o;
    o.headless = true;
    o.dataDir = dir_;
    const char* assets = std::getenv("GQ_ASSETS");
    o.assetsDir = assets ? assets : GQ_SOURCE_DIR "/assets";
    o.seed = 7;
    o.script = "-";  // as the scripted driver runs: scenes load directly, without the boot
    Adjust(o);
    ASSERT_TRUE(SetUpGame(o));
  }
  // A fixture's own changes to how the game is started.
  virtual void Adjust(AppOptions& o) { (void)o; }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    board::StageManager::StageNumber = 0;
    std::filesystem::remove_all(dir_);
  }

  engine::Json Do(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  // The answer of a command that must be refused.
  std::string Refusal(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_FALSE(answer.value("ok", true)) << cmd.dump();
    return answer.value("error", std::string());
  }
  engine::Json Dump() { return Do({{"do", "dump"}}); }
  void LoadStage(int stage) { Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", stage}}); }
  void Seconds(double s) { Do({{"do", "seconds"}, {"s", s}}); }

  std::string dir_;
};
