// Lays a board out from a stage record whose every field comes from the fuzzer's bytes: sizes,
// cell codes, refill table and object arrays of any length and value. The set-up must log what
// it cannot use and never crash, loop or leave a block it made off the registry.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "blocks/BlockManager.h"
#include "board/GameScene.h"
#include "board/TileManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/GameDataObject.h"
#include "foundation/StageMapData.h"
#include "fuzz/FuzzReader.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    foundation::CreateGameDataObject();
    engine::SceneManager::Register("BoardFuzz", [](engine::Scene&) { board::BuildBoardObjects(); });
    engine::SceneManager::LoadScene("BoardFuzz");
    engine::Runtime::Get().Step();
    foundation::DynamicObjectPool::GetInstance()->Init();
    return true;
  }();
  (void)ready;
  FuzzReader in{data, size};
  foundation::StageMapData r;
  r.moveCount = in.Int(-5, 120);
  r.mapSize = in.Int(-3, 40);
  in.Array(r.basicBlocks, 8, -1, 2000000);
  in.Array(r.multimapOrder, 4, -1, 40);
  const int cells = std::max(0, r.Width() * r.Height());
  for (int i = 0; i < cells && i < 2500; ++i) r.tiles.push_back(in.n ? in.Int(-2, 60) : 30);
  in.Array(r.object_XY, 64, -1, 3000);
  in.Array(r.object_EtcID, 64, -1, 99999);
  in.Array(r.object_ColorHp, 64, -1, 999);

  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = board::TileManager::GetInstance();
  bm->Clear();
  tiles->Clear();
  board::SetUpBoardFrom(&r);
  for (blocks::GameBlock* b : bm->Blocks())
    if (!b->GetTile()) __builtin_trap();  // a block made for the board but placed nowhere
  engine::Runtime::Get().Step();
  engine::Log::TakeRecent();
  return 0;
}
