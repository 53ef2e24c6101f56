#include "board/DropLogic.h"

#include "blocks/BlockManager.h"
#include "board/LogicManager.h"
#include "board/PopLogic.h"
#include "board/TileManager.h"
#include "board/TurnOperations.h"
#include "engine/core/Time.h"
#include "presentation/AnimationManager.h"

namespace board::LogicStates {

void DropLogic::Enter() {
  if (LogicManager::HandOverOnSkip()) return;
  StateTime = 0;
  STATE_NAME = "DROP";
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  turnops::CreateGiftBlock(bm);
  turnops::CreateSpecialBlock(bm);
  if (turnops::DropCheck(tiles) || turnops::IsAbleToCreateBlock(tiles) || turnops::CheckRelicDrop(tiles))
    turnops::Drop(tiles);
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
    turnops::CreateBlock(tiles);
  }
  turnops::RelicRemove(tiles);
  LogicManager::Request(new PopLogic());
}

void DropLogic::Exit() {
  StateTime = 0;
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->EndDrop();
}

}  // namespace board::LogicStates
