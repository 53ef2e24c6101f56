// The play scene as the scripted driver reaches it, in this process: the shipped assets and
// pictures, a scratch profile, and the board's, the turn's, the renderer's and the
// presentation's driver verbs and dump sections.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/BoardDriver.h"
#include "board/GameScene.h"
#include "board/StageManager.h"
#include "board/TurnDriver.h"
#include "engine/art/SpriteCatalogue.h"
#include "engine/core/Device.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/render/RenderDriver.h"
#include "engine/render/SpriteLibrary.h"
#include "foundation/GameDataObject.h"
#include "foundation/PlayerData.h"
#include "foundation/pictures/GamePictures.h"

void RegisterPresentationDriver();

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / ("gq_presentation_" + std::to_string(::getpid()))).string();
    fs::create_directories(dir_);
    engine::Runtime::Reset();
    engine::Device::SetScreenSize(720, 1280);
    engine::KeyValueStore::SetDefaultPath(dir_ + "/prefs.sqlite");
    if (!std::getenv("GQ_ASSETS")) engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
    engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");  // the test boards
    engine::Random::Seed(11);
    engine::Log::TakeRecent();
    static engine::art::SpriteCatalogue pictures([](const std::string& l) { engine::Log::Warning(l); });
    static bool once = [] {
      foundation::RegisterGamePictures(pictures);
      engine::SpriteLibrary::Get().UseCatalogue(&pictures);
      return true;
    }();
    (void)once;
    RegisterGameScene();
    RegisterBoardDriver();
    RegisterTurnDriver();
    engine::RegisterRenderDriver();
    RegisterPresentationDriver();
    CreatePlayerStateObject();
    foundation::CreateGameDataObject();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    board::StageManager::StageNumber = 0;
  }

  // Runs one driver command; fails the test when it is refused.
  engine::Json Do(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  engine::Json Dump() { return Do({{"do", "dump"}}); }
  void Load(int stage) { Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", stage}}); }
  void Frames(int n) { Do({{"do", "frames"}, {"n", n}}); }
  std::string Path(const std::string& file) const { return dir_ + "/" + file; }

  std::string dir_;
};
