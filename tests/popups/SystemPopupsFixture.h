// The game on a profile of its own that survives restarts, booted as the executable boots it, so
// the world map's opening chain runs; the shop, settings and system popups are reached through
// the driver as a player reaches them.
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
#include "foundation/PlayerData.h"

class SystemPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    root_ = (fs::temp_directory_path() / ("gq_system_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
    fs::remove_all(root_);
    Start("A");
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    board::StageManager::StageNumber = 0;
    std::filesystem::remove_all(root_);
  }

  // A start of the game on profile `name` (kept between starts; profiles share the game
  // service's accounts), booted to the world map.
  void Start(const std::string& name, const char* clock = nullptr, bool online = true) {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    const std::string dir = root_ + "/" + name;
    std::filesystem::create_directories(dir);
    engine::Device::SetScreenSize(720, 1280);
    AppOptions o;
    o.headless = true;
    o.dataDir = dir;
    const char* assets = std::getenv("GQ_ASSETS");
    o.assetsDir = assets ? assets : GQ_SOURCE_DIR "/assets";
    o.seed = 7;
    o.script = "-";
    ASSERT_TRUE(SetUpGame(o));
    if (clock) Do({{"do", "clock"}, {"iso", clock}});
    engine::Device::SetNetworkReachable(online);
  }
  void Boot() {
    Do({{"do", "load"}, {"scene", "LoadScene"}});
    Seconds(6);
  }

  engine::Json Do(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  engine::Json Dump() { return Do({{"do", "dump"}}); }
  void Seconds(double s) { Do({{"do", "seconds"}, {"s", s}}); }
  void Tap(const std::string& name, double after = 0.6) {
    Do({{"do", "tap"}, {"name", name}});
    Seconds(after);
  }
  void Store(const char* answer) { Do({{"do", "service"}, {"name", "store"}, {"set", {{"purchase", answer}}}}); }
  foundation::PlayerData& Player() { return *foundation::PlayerData::GetInstance(); }

  // The open popup of that name, or null.
  engine::Json Popup(const std::string& name) {
    const engine::Json dump = Dump();
    for (const auto& p : dump["popups"])
      if (p["name"] == name) return p;
    return nullptr;
  }
  bool HasText(const engine::Json& popup, const std::string& text) {
    if (popup.is_null()) return false;
    for (const auto& t : popup["texts"])
      if (t == text) return true;
    return false;
  }
  // Passes the opening chain's other popups by the back key; true when the limited offer shows.
  bool OfferInChain() {
    for (int i = 0; i < 4; ++i) {
      bool other = false;
      const engine::Json dump = Dump();
      for (const auto& p : dump["popups"]) {
        if (p["name"] == "Popup_LimitedShop") return true;
        if (!p["in_stack"].get<bool>()) other = true;
      }
      if (!other) return false;
      Do({{"do", "key"}, {"key", "escape"}});
      Seconds(1);
    }
    return false;
  }
  // Closes the limited offer and whatever else the opening chain shows (by the back key).
  void CloseOffer() {
    for (int i = 0; i < 6; ++i) {
      bool opening = false, offer = false;
      const engine::Json dump = Dump();
      for (const auto& p : dump["popups"]) {
        offer |= p["name"] == "Popup_LimitedShop";
        opening |= !p["in_stack"].get<bool>();
      }
      if (!offer && !opening) return;
      if (offer) {
        Tap("Popup_LimitedShop/CloseButton", 1);
      } else {
        Do({{"do", "key"}, {"key", "escape"}});
        Seconds(1);
      }
    }
  }

  std::string root_;
};
