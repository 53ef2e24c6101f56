#include "board/BonusBombLogic.h"

#include "blocks/BlockManager.h"
#include "board/LogicManager.h"
#include "board/PopLogic.h"
#include "board/StageManager.h"

namespace board::LogicStates {

void BonusBombLogic::Enter() {
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->IsSwapAble = false;
  StateTime = 0;
  STATE_NAME = "BONUS_BOMB";
  if (auto* stage = StageManager::GetInstance()) stage->ShowBonusBomb();
}

void BonusBombLogic::Update() {
  if (LogicManager::HandOverOnSkip()) return;
  auto* stage = StageManager::GetInstance();
  if (!stage || !stage->BonusBombSettingEnd || blocks::BlockManager::FireworkCount != 0) return;
  // The POP below resolves the board after the pass, so a pass that is done at once needs no
  // hand-over of its own.
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->ShowClearBomb();
  stage->BonusBombSettingEnd = false;
  stage->VictoryPopupShow = true;
  LogicManager::Request(new PopLogic());
}

void BonusBombLogic::Exit() { StateTime = 0; }

}  // namespace board::LogicStates
