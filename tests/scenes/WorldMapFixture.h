// The world map built into an empty scene of this process: the shipped page files and
// pictures, a scratch profile whose level and stars each test sets before the map starts, and
// the driver's tap, drag and dump verbs with the map's own section.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/TestProfile.h"
#include "tests/TestPictures.h"
#include "board/GameScene.h"
#include "board/StageManager.h"
#include "board/StageStatus.h"
#include "engine/art/SpriteCatalogue.h"
#include "engine/core/Device.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "engine/render/RenderDriver.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiDriver.h"
#include "foundation/DataContainer.h"
#include "foundation/GameDataObject.h"
#include "foundation/PlayerData.h"
#include "foundation/pictures/GamePictures.h"
#include "scenes/DynamicWorldMap.h"
#include "scenes/WorldMapDriver.h"
#include "scenes/WorldMapView.h"

class WorldMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile_.Open("gq_worldmap", 7, false);
    engine::Device::SetScreenSize(720, 1280);
    TestPictures::Use();
    foundation::DataContainer::SetReleasedStageSource([this] { return released; });
    board::StageStatus::isStageClear = false;
    RegisterGameScene();
    engine::RegisterRenderDriver();
    engine::ui::RegisterUiDriver();
    static bool driver = [] {
      scenes::RegisterWorldMapDriver();
      return true;
    }();
    (void)driver;
    CreatePlayerStateObject();
    foundation::CreateGameDataObject();
  }
  void TearDown() override {
    profile_.Close();
    foundation::DataContainer::SetReleasedStageSource(nullptr);
    board::StageStatus::isStageClear = false;
  }

  // A fresh process on a fresh profile, for tables of cases.
  void FreshStart() {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    std::filesystem::remove_all(profile_.Dir());
    std::filesystem::create_directories(profile_.Dir());
    engine::KeyValueStore::SetDefaultPath(profile_.Dir() + "/prefs.sqlite");
    CreatePlayerStateObject();
    foundation::CreateGameDataObject();
  }
  static foundation::PlayerData& Player() { return *foundation::PlayerData::GetInstance(); }
  // The stored level and stars, then the map as the main scene starts it.
  scenes::DynamicWorldMap& Open(int presentLevel, const std::map<int, int>& stars = {}) {
    Player().SetPresentLevel(presentLevel);
    for (auto [stage, n] : stars) Player().SetLevelStartCount(stage, n);
    scenes::DynamicWorldMap* map = scenes::BuildWorldMap();
    Frames(2);
    return *map;
  }

  engine::Json Do(const engine::Json& cmd) { return TestProfile::Do(cmd); }
  engine::Json Refused(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_FALSE(answer.value("ok", true)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  void Frames(int n) { engine::Driver::RunFrames(n); }
  engine::Json Map() { return scenes::DumpWorldMap(); }
  // The dumped button of a stage, or null when it is not on a loaded page.
  engine::Json Button(int stage) {
    const engine::Json map = Map();
    for (const engine::Json& b : map["buttons"])
      if (b["stage"] == stage) return b;
    return nullptr;
  }

  TestProfile profile_;
  int released = 1000;
};
