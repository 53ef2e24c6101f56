/*
 * Starts the combined blast on entry, creates gift and special blocks on each update, and requests
 * ItemCreateLogic once bombing and animations have ended.
 */
#include "board/CombineBombLogic.h"

#include "blocks/BlockManager.h"
#include "board/ItemCreateLogic.h"
#include "board/LogicManager.h"
#include "board/TileManager.h"
#include "presentation/AnimationManager.h"

namespace board::LogicStates {

void CombineBombLogic::Enter() {
  if (LogicManager::HandOverOnSkip()) return;
  StateTime = 0;
  STATE_NAME = "COMBINE";
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->ActiveCombine();
}

void CombineBombLogic::Update() {
  if (LogicManager::HandOverOnSkip()) return;
  auto* bm = blocks::BlockManager::GetInstance();
  // Creation comes before the wait check, so it also runs while the blast is still going.
  if (bm) bm->CreateGiftBlock();
  if (bm) bm->CreateSpecialBlock();
  auto* tiles = TileManager::GetInstance();
  // Without a TileManager, only a positive AnimCount holds the turn here.
  if ((tiles && tiles->IsBombing()) || presentation::AnimationManager::AnimCount > 0) return;
  LogicManager::Request(new ItemCreateLogic());
}

void CombineBombLogic::Exit() {
  StateTime = 0;
  // Cleared on leaving, so the swap record is not dropped here during the wait.
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->ClearSwapBlock();
}

}  // namespace board::LogicStates
