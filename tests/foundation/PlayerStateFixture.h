// A fresh settings file per test, a player state made the way the app makes it, and a "restart"
// that reopens the same file in a new store and loads a new player state from it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/EncryptedPlayerPrefs.h"
#include "foundation/PlayerData.h"

class PlayerStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir = (fs::temp_directory_path() / ("gq_player_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Runtime::Reset();
    engine::Clock::Set({2026, 3, 15, 10, 0, 0});
    engine::KeyValueStore::SetDefaultPath(dir + "/prefs.sqlite");
    foundation::EncryptedPlayerPrefs::UseStore(nullptr);
    foundation::DataContainer::SetReleasedStageSource([this] { return releasedStages; });
    engine::Log::TakeRecent();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    foundation::DataContainer::SetReleasedStageSource(nullptr);
    engine::Clock::UseSystemClock();
    std::filesystem::remove_all(dir);
  }
  foundation::PlayerData& Start() {
    CreatePlayerStateObject();
    auto* p = foundation::PlayerData::GetInstance();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // The app quits and starts again on the same settings file.
  foundation::PlayerData& Restart() {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    return Start();
  }
  static engine::KeyValueStore& Raw() { return engine::KeyValueStore::Default(); }

  std::string dir;
  int releasedStages = 30;
};
