// A play scene for board tests: the real scene builder, the shipped assets, a scratch settings
// file, and helpers to lay out a board from a record written in the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/TestProfile.h"
#include "blocks/BlockManager.h"
#include "board/GameScene.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/DataContainer.h"
#include "foundation/GameDataObject.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/StageMapData.h"

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile_.Open("gq_board", 7, false);
    board::StageManager::StageNumber = 1;
    RegisterGameScene();
    foundation::CreateGameDataObject();
  }
  void TearDown() override {
    profile_.Close();
  }

  // The play scene's managers without the turn machine, on a shipped stage.
  void LoadStage(int stage) {
    board::StageManager::StageNumber = stage;
    auto* data = foundation::DataContainer::GetInstance();
    LoadRecord(data ? *data->GetMapDataOrNULL(stage) : foundation::StageMapData{});
  }

  // The same on a record made here.
  void LoadRecord(const foundation::StageMapData& record) {
    if (!Board()) {
      engine::SceneManager::Register("BoardTestScene", [](engine::Scene&) { board::BuildBoardObjects(); });
      ASSERT_TRUE(engine::SceneManager::LoadScene("BoardTestScene"));
      engine::Runtime::Get().Step();
      ASSERT_NE(Board(), nullptr);
      foundation::DynamicObjectPool::GetInstance()->Init();
    } else {
      Blocks()->Clear();
      Board()->Clear();
      engine::Runtime::Get().Step();
    }
    record_ = record;
    board::SetUpBoardFrom(&record_);
  }

  // A 9 by 9 board of cells falling down, the top row START, no objects, four colours.
  static foundation::StageMapData PlainRecord() {
    foundation::StageMapData r;
    r.stageNum = 9999;
    r.moveCount = 20;
    r.mapSize = 11;
    r.basicBlocks = {1000000, 1000001, 1000002, 1000003};
    r.multimapOrder = {0};
    r.tiles.assign(81, 30);
    for (int x = 0; x < 9; ++x) r.tiles[x] = 32;
    r.missions = {100000};
    return r;
  }
  static void AddObject(foundation::StageMapData& r, int x, int y, int id, int etc, int color, int hp) {
    r.object_XY.push_back(x * 100 + y);
    r.object_EtcID.push_back(etc * 1000 + id);
    r.object_ColorHp.push_back(color * 100 + hp);
  }

  // Runs frames until the condition holds (at most `frames`).
  template <class F>
  static bool StepUntil(F cond, int frames = 240) {
    for (int i = 0; i < frames; ++i) {
      if (cond()) return true;
      engine::Runtime::Get().Step();
    }
    return cond();
  }

  static board::TileManager* Board() { return board::TileManager::GetInstance(); }
  static blocks::BlockManager* Blocks() { return blocks::BlockManager::GetInstance(); }
  static board::GameTile* Cell(int x, int y) { return Board()->GetTileOrNull({x, y}); }

  TestProfile profile_;
  foundation::StageMapData record_;
};
