/*
 * Locks swapping, raises VictoryLogicShow, which later sends WaitUserInputLogic on to
 * BonusBombLogic, and opens the victory popup; Update does nothing, so the next state is requested
 * from elsewhere.
 */
#include "board/VictoryLogic.h"

#include "blocks/BlockManager.h"
#include "board/StageManager.h"

namespace board::LogicStates {

void VictoryLogic::Enter() {
  StateTime = 0;
  STATE_NAME = "VICTORY_BOMB";
  auto* bm = blocks::BlockManager::GetInstance();
  if (bm) bm->IsSwapAble = false;
  auto* stage = StageManager::GetInstance();
  if (stage) stage->VictoryLogicShow = true;
  if (bm) bm->DestroyInvisibleBox();
  if (stage) stage->ShowVictoryPopup();
}

void VictoryLogic::Update() {}

void VictoryLogic::Exit() { StateTime = 0; }

}  // namespace board::LogicStates
