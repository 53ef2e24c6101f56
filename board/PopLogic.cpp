/*
 * Resolves one round of matches and requests the next turn state. Enter pops what it finds or,
 * finding nothing, sets one of two flags; Update reads them once the bombing is over, and both
 * still false means that Enter popped something. The obstacles get their turn only after the
 * checks for falling, new blocks, running animations and fresh matches all come back negative.
 */
#include "board/PopLogic.h"

#include "blocks/BlockManager.h"
#include "board/DropLogic.h"
#include "board/ItemCreateLogic.h"
#include "board/LogicManager.h"
#include "board/ObstacleLogicState.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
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
  if (bm) bm->ClearPopCondition();
  if ((bm && bm->PopCheck(false))) {
    if (auto* stage = StageManager::GetInstance()) ++stage->ComboCount;
    if (bm) bm->Pop();
    return;
  }
  // A check that finds nothing leaves the board as the clearing above left it.
  if ((tiles && tiles->DropCheck()) || (tiles && tiles->IsAbleToCreateBlock()) || (bm && bm->IsDropMoving()))
    isGoDropLogic = true;
  else
    isGoWaitUserInputLogic = true;
}

void PopLogic::Update() {
  if (LogicManager::HandOverOnSkip()) return;
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  if (bm) bm->CreateGiftBlock();
  if (bm) bm->CreateSpecialBlock();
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
  // Asked again because the answers Enter got may no longer hold once the animations have ended.
  if ((tiles && tiles->DropCheck()) || (tiles && tiles->IsAbleToCreateBlock()) || (tiles && !tiles->CheckEndBigAnim())) {
    LogicManager::Request(new DropLogic());
    return;
  }
  // PopCheck stands last, so it runs only when nothing moves and no block can be created. A match
  // found here is not popped on the spot: the new PopLogic searches again in its Enter, which pops
  // it and raises the combo count.
  if (bm) bm->ClearPopCondition();
  if ((bm && (bm->IsDropMoving() || !bm->IsMovingEnd())) || (tiles && tiles->IsAbleToCreateBlock()) ||
      (bm && bm->PopCheck(false))) {
    LogicManager::Request(new PopLogic());
    return;
  }
  LogicManager::Request(new ObstacleLogic());
}

void PopLogic::Exit() {
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  if (tiles) tiles->TileBombEnd();
  if (bm) bm->BombEnd();
  if (bm) bm->SetNotMasterBlock();
  StateTime = 0;
  if (bm) bm->ClearPopCondition();
  if (tiles) tiles->ClearBombCondition();
}

}  // namespace board::LogicStates
