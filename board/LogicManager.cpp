#include "board/LogicManager.h"

#include "blocks/BlockManager.h"
#include "board/MapSettingLogic.h"
#include "board/ObstacleLogic.h"
#include "board/PopLogic.h"
#include "board/StageManager.h"
#include "board/WaitUserInputLogic.h"
#include "presentation/CameraWork.h"

namespace board {

void LogicManager::Awake() {
  // No swap may start while the camera glides, or its match would resolve without its move.
  presentation::CameraWork::moveStarted = [] {
    if (auto* bm = blocks::BlockManager::GetInstance()) bm->IsSwapAble = false;
  };
  presentation::CameraWork::moveEnded = [] { Request(new LogicStates::PopLogic()); };
}

void LogicManager::Init() { _stateMachine.Init(new LogicStates::MapSettingLogic()); }

void LogicManager::ChangeLogicState(LogicState* logicState) { _stateMachine.ChangeState(logicState); }

void LogicManager::Clear() {
  ObstacleLogic::ObstacleActive = true;
  _stateMachine.Clear();
}

void LogicManager::Request(LogicState* logicState) {
  if (auto* manager = GetInstance()) {
    manager->ChangeLogicState(logicState);
  } else {
    delete logicState;
  }
}

bool LogicManager::HandOverOnSkip() {
  auto* stage = StageManager::GetInstance();
  if (!stage || !stage->IsSkipOn) return false;
  Request(new LogicStates::WaitUserInputLogic());
  return true;
}

void LogicManager::Update() {
  _stateMachine.Update();
  // A state's name is its class's own text: copied only when another state took over.
  const char* name = GetStateName();
  if (name == shownName_) return;
  shownName_ = name;
  stateName = name ? name : "";
}

}  // namespace board
