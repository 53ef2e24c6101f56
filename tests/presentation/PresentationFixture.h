// The play scene as the scripted driver reaches it, in this process: the shipped assets and
// pictures, a scratch profile, and the board's, the turn's, the renderer's and the
// presentation's driver verbs and dump sections.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/TestPictures.h"
#include "tests/TestProfile.h"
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
    profile_.Open("gq_presentation", 11);
    engine::Device::SetScreenSize(720, 1280);
    TestPictures::Use();
    RegisterGameScene();
    RegisterBoardDriver();
    RegisterTurnDriver();
    engine::RegisterRenderDriver();
    RegisterPresentationDriver();
    CreatePlayerStateObject();
    foundation::CreateGameDataObject();
  }
  void TearDown() override {
    profile_.Close();
  }

  // Runs one driver command; fails the test when it is refused.
  engine::Json Do(const engine::Json& cmd) { return TestProfile::Do(cmd); }
  engine::Json Dump() { return Do({{"do", "dump"}}); }
  void Load(int stage) { Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", stage}}); }
  void Frames(int n) { Do({{"do", "frames"}, {"n", n}}); }
  std::string Path(const std::string& file) const { return profile_.Dir() + "/" + file; }

  TestProfile profile_;
};
