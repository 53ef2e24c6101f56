// A fresh profile with the player state and the services object made the way the app makes them,
// the driver's services verbs, a popup host that records what the services asked of it, and a
// restart on the same profile.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Device.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "foundation/EncryptedPlayerPrefs.h"
#include "foundation/PlayerData.h"
#include "services/PopupHost.h"
#include "services/ServiceHub.h"
#include "services/ServicesDriver.h"

// What the services asked of the popup host, in order ("coin 255000", "text 2", "close").
struct RecordingPopupHost : services::PopupHost {
  std::vector<std::string> calls;
  void GetCoin(int amount) override { calls.push_back("coin " + std::to_string(amount)); }
  void CallTextLog(int kind) override { calls.push_back("text " + std::to_string(kind)); }
  void CloseTopPopup() override { calls.push_back("close"); }
};

class ServicesTest : public ::testing::Test {
 protected:
  // 86 characters, as the network's keys are; only this test knows it.
  static std::string AdKey() { return std::string(80, 'k') + "_Z9x7Q"; }

  void SetUp() override {
    namespace fs = std::filesystem;
    root = (fs::temp_directory_path() / ("gq_services_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    fs::remove_all(root);
    fs::create_directories(root);
    static bool registered = false;
    if (!registered) {
      RegisterServicesDriver();
      registered = true;
    }
    engine::Device::SetNetworkReachable(true);
    engine::Clock::Set({2026, 3, 15, 10, 0, 0});
    Start("A");
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    services::PopupHost::InstallFinder(nullptr);
    engine::Clock::UseSystemClock();
    engine::Device::SetNetworkReachable(true);
    std::filesystem::remove_all(root);
  }

  // The game starts on profile `profile`, with `settings` as its --services file.
  void Start(const std::string& profile, engine::Json settings = engine::Json::object()) {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    engine::KeyValueStore::SetDefaultPath(root + "/" + profile + "/prefs.sqlite");
    foundation::EncryptedPlayerPrefs::UseStore(nullptr);
    if (!settings.contains("keys")) settings["keys"] = {{"ad_sdk", AdKey()}};
    settings["accounts_folder"] = root + "/accounts";
    const std::string file = root + "/services-" + profile + ".json";
    std::ofstream(file) << settings.dump();
    CreatePlayerStateObject();
    services::ServiceHub::CreateServiceObjects(file);
    // In place of a scene's popup host, which these tests do not load.
    services::PopupHost::InstallFinder([this]() -> services::PopupHost* { return &host; });
    host.calls.clear();
  }
  void Frames(int n) { engine::Driver::RunFrames(n); }
  engine::Json Do(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  engine::Json Services() { return engine::Driver::Get().ExecuteJson({{"do", "dump"}})["services"]; }
  foundation::PlayerData& Player() { return *foundation::PlayerData::GetInstance(); }
  // Journal entries of a stand-in with that call (and answer, when given).
  static int Count(const engine::Json& standIn, const std::string& call, const engine::Json& answer = nullptr) {
    int n = 0;
    for (const auto& e : standIn["journal"])
      if (e["call"] == call && (answer.is_null() || e["answer"] == answer)) ++n;
    return n;
  }
  static bool LogHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::string root;
  RecordingPopupHost host;
};
