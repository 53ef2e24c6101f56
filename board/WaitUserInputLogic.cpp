#include "board/WaitUserInputLogic.h"

#include "blocks/BlockManager.h"
#include "blocks/EDepth.h"
#include "board/BonusBombLogic.h"
#include "board/CombineBombLogic.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "board/ObstacleLogic.h"
#include "board/PopLogic.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "board/VictoryLogic.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/Time.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraWork.h"

namespace board::LogicStates {

using blocks::BlockManager;
using editor::EditorAutoModeControll;
using presentation::AnimationManager;

void WaitUserInputLogic::Enter() {
  STATE_NAME = "WAITUSERINPUT";
  StateTime = 0;
  grav_offset = (StageManager::StageNumber == 16 || StageManager::StageNumber == 61) ? 2.f : 7.f;
  auto* bm = BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  auto* stage = StageManager::GetInstance();
  if (bm) bm->SetBlockPosition();
  if (tiles) tiles->TileBombEnd();
  if (!stage) return;

  if (stage->VictoryPopupShow && !stage->GameClear) {
    if (bm && bm->IsActiveBomb()) {
      LogicManager::Request(new BonusBombLogic());
    } else {
      stage->ShowClearPopup();
      stage->GameClear = true;
    }
    return;
  }
  if (stage->VictoryLogicShow) {
    LogicManager::Request(new BonusBombLogic());
    return;
  }
  if (stage->IsStageClear()) {
    if (StageManager::CollectAnimCount > 0) {
      isVictoryWait = true;
      return;
    }
    LogicManager::Request(new VictoryLogic());
    if (EditorAutoModeControll::_isAutoMode && EditorAutoModeControll::_isAutoFull)
      EditorAutoModeControll::RecordPlay(StageManager::StageNumber, true, stage->PreMoveCount);
    return;
  }
  if (tiles && tiles->IsMultiMap() && stage->IsMissionClearInPreMap()) {
    if (bm) bm->DestroyInvisibleBox();
    if (tiles) tiles->GoNextMap();
    return;
  }

  if (stage->PreMoveCount <= 5) stage->ShowFiveCountPopup();
  hintInfo = bm ? bm->HintCheck() : std::nullopt;
  if (hintInfo) {
    isShuffle = false;
    if (stage->PreMoveCount <= 0) {
      isFailWait = true;
      return;
    }
    stage->ComboEnd();
    if (bm) bm->IsSwapAble = true;
    if (EditorAutoModeControll::_isAutoMode) PlayHintMove();
  } else {
    isShuffle = true;
    if (tiles) tiles->SetShuffleTile();
    stage->SetShufflePopup();
    if (bm) bm->IsSwapAble = false;
  }
}

void WaitUserInputLogic::PlayHintMove() {
  blocks::GameBlock* block = hintInfo ? hintInfo->moveBlock.Get() : nullptr;
  if (!block) return;
  if (GameTile* cell = block->GetTile()) cell->Swap(hintInfo->moveBlockDirection);
}

void WaitUserInputLogic::Update() {
  auto* stage = StageManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  if (!stage) return;
  if (presentation::CameraWork::IsMoving || stage->GameClear) return;
  if (AnimationManager::AnimCount > 0 || AnimationManager::RainbowCount > 0 || (tiles && tiles->IsBombing())) return;

  const float dt = engine::Time::deltaTime();
  bool handled = false;
  if (isVictoryWait) {
    if (StageManager::CollectAnimCount == 0) {
      isVictoryWait = false;
      LogicManager::Request(new VictoryLogic());
    }
    handled = true;
  } else if (isFailWait) {
    if (StageManager::CollectAnimCount == 0) {
      isFailWait = false;
      stage->ShowFailPopup();
      if (EditorAutoModeControll::_isAutoMode && EditorAutoModeControll::_isAutoFull)
        EditorAutoModeControll::RecordPlay(StageManager::StageNumber, false, 0);
    }
    handled = true;
  }
  if (!handled) {
    gravityTime += dt;
    if (gravityTime > grav_offset) {
      gravityTime = 0;
      if (tiles) tiles->ShowGravity();
      if (!stage->IsTutorialActive()) grav_offset = 7.f;
    }
    if (!HandleShuffleEnd()) HandleSwap();
  }

  // The hint: after 3 s of an idle board, and again every 3 s.
  if (StateTime > kHintDelay && hintInfo) {
    if (!stage->IsTutorialActive()) ShowHint();
    StateTime = 0;
  }
  StateTime += dt;
}

bool WaitUserInputLogic::HandleShuffleEnd() {
  auto* tiles = TileManager::GetInstance();
  if (!isShuffle || (tiles && tiles->ShuffleOn())) return false;
  auto* bm = BlockManager::GetInstance();
  auto* stage = StageManager::GetInstance();
  if (bm) bm->IsSwapAble = true;
  hintInfo = bm ? bm->HintCheck() : std::nullopt;
  isShuffle = false;
  const bool ready = bm && bm->PopCheck(false);
  // The marks of a search that found nothing would hide the next swap's match.
  if (bm) bm->ClearPopCondition();
  if (ready) {
    hintInfo.reset();
    LogicManager::Request(new PopLogic());
    return true;
  }
  if (stage->PreMoveCount > 0 || stage->IsStageClear()) {
    if (editor::EditorAutoModeControll::_isAutoMode) PlayHintMove();
  } else {
    stage->ShowFailPopup();
  }
  return true;
}

void WaitUserInputLogic::HandleSwap() {
  auto* bm = BlockManager::GetInstance();
  if (!bm || !bm->IsSwapEnd()) return;
  auto* stage = StageManager::GetInstance();
  if (bm->IsCombineBlocks()) {
    board::ObstacleLogic::ObstacleActive = false;
    stage->Move();
    LogicManager::Request(new CombineBombLogic());
    return;
  }
  if (bm->PopCheck(false)) {
    board::ObstacleLogic::ObstacleActive = false;
    stage->Move();
    bm->ClearPopCondition();
    LogicManager::Request(new PopLogic());
    return;
  }
  bm->ClearPopCondition();
  bm->ReverseSwap();
}

void WaitUserInputLogic::ShowHint() {
  ++hintShown;
  // The outline markers belong to the effects layer; the blocks' own "Hint" clip is the cue.
  isHintShow = true;
  for (const auto& h : hintInfo->blocks)
    if (blocks::GameBlock* b = h.Get(); b && b->GetTile()) b->SetAnimTrigger("Hint");
  if (blocks::GameBlock* b = hintInfo->centerBlock.Get(); b && b->GetTile()) b->SetAnimTrigger("Hint");
}

void WaitUserInputLogic::Exit() {
  if (auto* stage = StageManager::GetInstance()) stage->HideHand();
  StateTime = 0;
  if (hintInfo) {
    for (const auto& h : hintInfo->blocks)
      if (blocks::GameBlock* b = h.Get(); b && b->GetTile()) b->SetAnimTrigger("Move");
    for (auto& p : _hintParticles)
      if (engine::GameObject* obj = p.Get()) engine::GameObject::Destroy(obj);
  }
  _hintParticles.clear();
  if (auto* bm = BlockManager::GetInstance()) bm->IsSwapAble = false;
}

}  // namespace board::LogicStates
