/*
 * Makes the special blocks on entry, then polls every frame and asks for the drop state once the
 * block manager reports that movement has ended; a set skip flag sends the turn to idle instead.
 */
#include "board/ItemCreateLogic.h"

#include "blocks/BlockManager.h"
#include "board/DropLogic.h"
#include "board/LogicManager.h"

namespace board::LogicStates {

void ItemCreateLogic::Enter() {
  if (LogicManager::HandOverOnSkip()) return;
  STATE_NAME = "ITEM_CREATE";
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->CreateSpecialBlock();
}

void ItemCreateLogic::Update() {
  if (LogicManager::HandOverOnSkip()) return;
  auto* bm = blocks::BlockManager::GetInstance();
  if (!bm || bm->IsMovingEnd()) LogicManager::Request(new DropLogic());
}

void ItemCreateLogic::Exit() {
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->ClearSwapBlock();
}

}  // namespace board::LogicStates
