// The game started in this process as the executable starts it, on a fresh profile with the ad
// network's key (so rewarded ads load and pay), the clock set; tests reach the daily events
// through the driver as a player does: the main scene, its opening chain and the map's buttons.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "engine/core/Device.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "scenes/LoadingImageManager.h"

class DailyEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / ("gq_daily_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ + "/services.json") << engine::Json{{"keys", {{"ad_sdk", std::string(80, 'k') + "_Daily"}}}}.dump();
    engine::Runtime::Reset();
    engine::Device::SetScreenSize(720, 1280);
    engine::Device::SetNetworkReachable(true);
    AppOptions o;
    o.headless = true;
    o.dataDir = dir_;
    const char* assets = std::getenv("GQ_ASSETS");
    o.assetsDir = assets ? assets : GQ_SOURCE_DIR "/assets";
    o.seed = 11;
    o.script = "-";
    o.servicesFile = dir_ + "/services.json";
    ASSERT_TRUE(SetUpGame(o));
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    engine::Clock::UseSystemClock();
    engine::Device::SetNetworkReachable(true);
    // The boot marks the run as started until Play is tapped; the next test starts unbooted.
    scenes::LoadingImageManager::_isGameStart = false;
    std::filesystem::remove_all(dir_);
  }

  engine::Json Do(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  engine::Json Dump() { return Do({{"do", "dump"}}); }
  engine::Json Rewards() { return Dump()["rewards"]; }
  engine::Json Player() { return Dump()["player"]; }
  void Seconds(double s) { Do({{"do", "seconds"}, {"s", s}}); }
  void Clock(const std::string& iso) { Do({{"do", "clock"}, {"iso", iso}}); }
  void Tap(const std::string& name) { Do({{"do", "tap"}, {"name", name}}); }
  // Enters the world map and lets the opening chain's popups play out; offline meanwhile, so that
  // the chain's limited offer (which wants the network) stays out of these tests.
  // The first entry boots the game as a start does, so that the intro runs the chain; later
  // entries come back to the map as a return from a stage does (Play was never tapped).
  void EnterMap(double settle = 12) {
    Do({{"do", "set"}, {"network", false}});
    Do({{"do", "load"}, {"scene", booted_ ? "MainScene" : "LoadScene"}});
    Seconds(booted_ ? settle : settle + 6);
    booted_ = true;
    Do({{"do", "set"}, {"network", true}});
  }
  bool PopupOpen(const std::string& name) {
    const engine::Json popups = Dump()["popups"];
    for (const auto& p : popups)
      if (p.value("name", "") == name) return true;
    return false;
  }

  // Runs the game a tenth of a second at a time until the popup is open.
  bool WaitForPopup(const std::string& name, double maxSeconds) {
    for (double t = 0; t < maxSeconds; t += 0.1) {
      if (PopupOpen(name)) return true;
      Seconds(0.1);
    }
    return PopupOpen(name);
  }

  std::string dir_;
  bool booted_ = false;
};
