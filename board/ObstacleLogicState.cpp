/*
 * Takes one step of the obstacles' turn per visit. Enter opens a broken rainbow box, starts the
 * phase or, when ObstacleActive is already set, requests the wait for the player. Update holds
 * until the block manager's end flag is set, then sends the board to fall or to match again.
 */
#include "board/ObstacleLogicState.h"

#include "blocks/BlockManager.h"
#include "board/DropLogic.h"
#include "board/LogicManager.h"
#include "board/ObstacleLogic.h"
#include "board/PopLogic.h"
#include "board/TileManager.h"
#include "board/WaitUserInputLogic.h"

namespace board::LogicStates {

void ObstacleLogic::Enter() {
  if (LogicManager::HandOverOnSkip()) return;
  auto* bm = blocks::BlockManager::GetInstance();
  if (bm) bm->RelicCountCheck();
  STATE_NAME = "OBSTACLE";
  // This branch leaves ObstacleActive as it was, so opening a box does not use up the move's
  // obstacle phase.
  if (bm && bm->IsRainbowBoxBroken()) {
    bm->ActiveRainbowBox();
    isRainbowBoxOpen = true;
  } else if (board::ObstacleLogic::ObstacleActive) {
    LogicManager::Request(new WaitUserInputLogic());
  } else {
    board::ObstacleLogic::ObstacleActive = true;
    if (bm) bm->ActiveObstacle();
  }
  StateTime = 0;
}

void ObstacleLogic::Update() {
  if (LogicManager::HandOverOnSkip()) return;
  auto* bm = blocks::BlockManager::GetInstance();
  if (bm && !bm->IsEndObstacleActive) return;
  auto* tiles = TileManager::GetInstance();
  if (isRainbowBoxOpen || (tiles && tiles->CheckRelicDrop()))
    LogicManager::Request(new DropLogic());
  else
    LogicManager::Request(new PopLogic());
}

void ObstacleLogic::Exit() { StateTime = 0; }

}  // namespace board::LogicStates
