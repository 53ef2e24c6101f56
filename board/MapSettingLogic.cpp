#include "board/MapSettingLogic.h"

#include "blocks/BlockManager.h"
#include "board/LogicManager.h"
#include "board/ObstacleLogic.h"
#include "board/PopLogic.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "presentation/AnimationManager.h"

namespace board::LogicStates {

using presentation::AnimationManager;

void MapSettingLogic::Enter() {
  STATE_NAME = "MAPSETTING";
  // Whatever the last stage left in the air (it may have been left mid-effect) must not hold
  // this one.
  StageManager::ResetSharedState();
  board::ObstacleLogic::ObstacleActive = true;
  auto* stage = StageManager::GetInstance();
  auto* blocks = blocks::BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  if (stage) stage->Init();
  if (blocks) blocks->Init();
  if (stage) stage->GameStart();
  if (tiles) {
    tiles->GameStart();
    tiles->SettingTile();
  }
  if (tiles) tiles->RelicException();
  // Again now that the board stands: the mission icons show its pieces as they look on it.
  if (stage) stage->SetUI();
  StateTime = 0;
  AnimationManager::AnimCount = 0;
  if ((tiles && tiles->IsMultiMap())) if (tiles) tiles->StartMultiCameraWork();
}

void MapSettingLogic::Update() {
  auto* tiles = TileManager::GetInstance();
  const bool tourEnded = !tiles || tiles->IsMultiCameraWorkEnd();
  if (tourEnded && AnimationManager::AnimCount == 0) LogicManager::Request(new PopLogic());
}

void MapSettingLogic::Exit() { StateTime = 0; }

}  // namespace board::LogicStates
