/*
 * Runs the switch to the bonus and its single skip on two one-way flags: StartCeremony sets the
 * first, and TouchSkipScreen needs it before setting the second. Neither is reset, so one object
 * serves one clear.
 */
#include "popups/ClearCeremony.h"

#include "blocks/BlockManager.h"
#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "board/WaitUserInputLogic.h"

namespace popups {

void ClearCeremony::StartCeremony() {
  if (skipAble_) return;
  skipAble_ = true;
  if (auto* stage = board::StageManager::GetInstance()) stage->SetSkipText(true);
  board::LogicManager::Request(new board::LogicStates::WaitUserInputLogic());
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->ShowClearBomb();
}

bool ClearCeremony::TouchSkipScreen() {
  if (!skipAble_ || skipUsed_) return false;
  skipUsed_ = true;
  if (auto* stage = board::StageManager::GetInstance()) stage->SkipClearBomb();
  return true;
}

}  // namespace popups
