#include "board/PopLogic.h"

#include "blocks/BlockManager.h"
#include "board/DropLogic.h"
#include "board/ItemCreateLogic.h"
#include "board/LogicManager.h"
#include "board/ObstacleLogicState.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "board/TurnOperations.h"
#include "engine/core/Time.h"
#include "presentation/AnimationManager.h"

namespace board::LogicStates {

using presentation::AnimationManager;

void PopLogic::Enter() {
  if (LogicManager::HandOverOnSkip()) return;
  StateTime = 0;
  STATE_NAME = "POP";
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  turnops::ClearPopCondition(bm);
  if (turnops::PopCheck(bm, false)) {
    if (auto* stage = StageManager::GetInstance()) ++stage->ComboCount;
    turnops::Pop(bm);
    return;
  }
  turnops::ClearPopCondition(bm);
  if (turnops::DropCheck(tiles) || turnops::IsAbleToCreateBlock(tiles) || (bm && bm->IsDropMoving()))
    isGoDropLogic = true;
  else
    isGoWaitUserInputLogic = true;
}

void PopLogic::Update() {
  if (LogicManager::HandOverOnSkip()) return;
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  turnops::CreateGiftBlock(bm);
  turnops::CreateSpecialBlock(bm);
  if (tiles && tiles->IsBombing()) return;

  if (isGoDropLogic) {
    LogicManager::Request(new DropLogic());
    return;
  }
  if (!isGoWaitUserInputLogic) {
    StateTime += engine::Time::deltaTime();
    LogicManager::Request(new ItemCreateLogic());
    return;
  }
  // Nothing matched on entry: settle only once nothing busies the board any more.
  if (AnimationManager::RainbowCount > 0 || AnimationManager::AnimCount > 0) {
    StateTime += engine::Time::deltaTime();
    LogicManager::Request(new ItemCreateLogic());
    return;
  }
  if (turnops::DropCheck(tiles) || turnops::IsAbleToCreateBlock(tiles) || (tiles && !tiles->CheckEndBigAnim())) {
    LogicManager::Request(new DropLogic());
    return;
  }
  turnops::ClearPopCondition(bm);
  if ((bm && (bm->IsDropMoving() || !bm->IsMovingEnd())) || turnops::IsAbleToCreateBlock(tiles) ||
      turnops::PopCheck(bm, false)) {
    LogicManager::Request(new PopLogic());
    return;
  }
  turnops::ClearPopCondition(bm);
  LogicManager::Request(new ObstacleLogic());
}

void PopLogic::Exit() {
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  if (tiles) tiles->TileBombEnd();
  if (bm) bm->BombEnd();
  turnops::SetNotMasterBlock(bm);
  StateTime = 0;
  turnops::ClearPopCondition(bm);
  if (tiles) tiles->ClearBombCondition();
}

}  // namespace board::LogicStates
