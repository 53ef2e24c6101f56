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
#include "scenes/PopupManager.h"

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

  // The popup of that name the host holds open (stack or notices), or null.
  static engine::GameObject* OpenPopup(const std::string& name) {
    scenes::PopupManager* host = scenes::PopupManager::instance();
    if (!host) return nullptr;
    for (engine::GameObject* g : host->Stack())
      if (g->name() == name) return g;
    for (engine::GameObject* g : host->Notices())
      if (g->name() == name) return g;
    return nullptr;
  }
  static bool IsOpen(const std::string& name) { return OpenPopup(name) != nullptr; }
  // Whether the dump shows the text in that popup's list ("texts", or another list of it).
  bool Shows(const std::string& popup, const std::string& text, const char* what = "texts") {
    const engine::Json popups = Dump()["popups"];
    for (const auto& p : popups)
      if (p.value("name", "") == popup)
        for (const auto& t : p[what])
          if (t == text) return true;
    return false;
  }
  // Runs until the popup is open (or gone, with open false); false on timeout.
  bool WaitOpen(const std::string& name, bool open = true, float seconds = 5) {
    return engine::Driver::RunUntil([&] { return IsOpen(name) == open; }, seconds);
  }
  // Enters a stage from the main scene through the curtain, as a stage button does; the mission
  // guide is up.
  void EnterStage(int stage) {
    Do({{"do", "load"}, {"scene", "MainScene"}});
    Seconds(1);
    scenes::PopupManager* host = scenes::PopupManager::instance();
    ASSERT_NE(host, nullptr);
    host->InputStageNumber(stage);
    host->CallLoadingTutorialPop("GameScene", 0);
    Do({{"do", "until"}, {"scene", "GameScene"}, {"timeout", 20}});
    ASSERT_TRUE(WaitOpen("Popup_MissionGuid", true, 10)) << Dump()["popups"].dump();
  }
  // The guide read for a second and closed with the player's tap: the board is in play.
  void CloseGuide() {
    Seconds(1);
    Do({{"do", "tap"}, {"name", "Popup_MissionGuid/GuideTapArea"}});
    ASSERT_TRUE(WaitOpen("Popup_MissionGuid", false));
    Seconds(0.5);
  }

  std::string dir_;
};
