#include "board/DropLogic.h"

#include "blocks/BlockManager.h"
#include "board/LogicManager.h"
#include "board/PopLogic.h"
#include "board/TileManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "presentation/AnimationManager.h"

namespace board::LogicStates {

namespace {
// A game started afresh in this process (the walker's restarts, a test's next game) starts its
// refill timer at 0 as a new program does, or the same seed would refill on other frames.
const int kResetHook = engine::Runtime::AddResetHook([] { DropLogic::createTime = 0; });
}  // namespace

void DropLogic::Enter() {
  if (LogicManager::HandOverOnSkip()) return;
  StateTime = 0;
  STATE_NAME = "DROP";
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  if (bm) bm->CreateGiftBlock();
  if (bm) bm->CreateSpecialBlock();
  if ((tiles && tiles->DropCheck()) || (tiles && tiles->IsAbleToCreateBlock()) || (tiles && tiles->CheckRelicDrop()))
    if (tiles) tiles->Drop();
}

void DropLogic::Update() {
  if (LogicManager::HandOverOnSkip()) return;
  auto* tiles = TileManager::GetInstance();
  auto* effects = presentation::AnimationManager::GetInstance();
  const float interval = effects ? effects->createBlockTime : 0.1f;
  // Float frame steps, as a device adds them: the refill lands on the same frames.
  createTime += engine::Time::deltaTime();
  if (createTime > interval) {
    createTime = 0;
    if (tiles) tiles->CreateBlock();
  }
  if (tiles) tiles->RelicRemove();
  LogicManager::Request(new PopLogic());
}

void DropLogic::Exit() {
  StateTime = 0;
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->EndDrop();
}

}  // namespace board::LogicStates
