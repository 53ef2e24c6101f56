/*
 * Runs the idle phase of a turn, in which the board waits for a swap. On entry it settles whether
 * the stage is won, lost or due for its next sub-map, and otherwise searches for a possible move,
 * then opens the board or starts a shuffle. Each update waits out animations, then resolves a
 * pending win or fail, the end of a shuffle or a finished swap, and pulses a hint when the board
 * stays idle. The found move in hintInfo feeds both the hint and auto play; leaving the state
 * removes the hint marks and locks swapping.
 */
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
#include "presentation/ParticleManager.h"

namespace board::LogicStates {

using blocks::BlockManager;
using editor::EditorAutoModeControll;
using presentation::AnimationManager;

// The order of the checks decides the outcome, as each one that applies returns: with no moves
// left but the missions done, the stage is won, not failed.
void WaitUserInputLogic::Enter() {
  STATE_NAME = "WAITUSERINPUT";
  StateTime = 0;
  // The shorter first delay lasts until the arrows have been shown once outside a tutorial; Update
  // then sets 7 s.
  grav_offset = (StageManager::StageNumber == 16 || StageManager::StageNumber == 61) ? 2.f : 7.f;
  auto* bm = BlockManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  auto* stage = StageManager::GetInstance();
  if (bm) bm->SetBlockPosition();
  if (tiles) tiles->TileBombEnd();
  if (!stage) return;

  // While bombs are left, an entry here goes to BonusBombLogic. The first entry without them shows
  // the clear popup and sets GameClear, which keeps this branch from running again and stops
  // Update.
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
    // Collected pieces are still in flight, so Update requests the win once the count is 0.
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
    // The fail is only noted here, and Update shows it when the collect animations are over. If no
    // move was possible either, the board shuffles first and HandleShuffleEnd decides.
    if (stage->PreMoveCount <= 0) {
      isFailWait = true;
      return;
    }
    stage->TutorialConditionClear(ETutorialCondition::SWAP);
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

// Plays the hinted swap for auto mode; HandleSwap judges the result as it would a player's.
// Nothing happens if the block or its tile has gone.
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
  // Returning here also stops the hint and gravity timers, so they count idle time only.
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
    // The frame that ends a shuffle skips HandleSwap, since it may already have requested PopLogic
    // or played a move.
    if (!HandleShuffleEnd()) HandleSwap();
  }

  // The hint: after 3 s of an idle board, and again every 3 s. Under a popup that covers the
  // board it would pulse for no one; the 3 s count again once the board is uncovered.
  if (auto* bm = BlockManager::GetInstance(); bm && bm->IsBoardCovered()) {
    StateTime = 0;
    return;
  }
  if (StateTime > kHintDelay && hintInfo) {
    if (!stage->IsTutorialActive()) ShowHint();
    StateTime = 0;
  }
  StateTime += dt;
}

// Returns true just once per shuffle, as it clears isShuffle. ShuffleRoutine gives the pieces
// their new tiles before it clears shuffleOn_, so the search here sees the new arrangement.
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
  // A match left by the shuffle pops without stage->Move(), so it costs no move; the hint is
  // dropped because the board is about to change.
  if (ready) {
    hintInfo.reset();
    LogicManager::Request(new PopLogic());
    return true;
  }
  if (stage->PreMoveCount > 0 || stage->IsStageClear()) {
    if (editor::EditorAutoModeControll::_isAutoMode) PlayHintMove();
  } else {
    stage->ShowFailPopup();
    // Out of moves as the shuffle ends is a fail like any other; unrecorded, full auto would wait
    // forever for the play's record.
    if (EditorAutoModeControll::_isAutoMode && EditorAutoModeControll::_isAutoFull)
      EditorAutoModeControll::RecordPlay(StageManager::StageNumber, false, 0);
  }
  return true;
}

// A combination is tested before a match, so a pair that combines goes to CombineBombLogic even if
// it also lines up a match. Both outcomes call stage->Move(); a swap that yields neither is
// reversed without it.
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

// Needs hintInfo to be set, which Update checks. The blocks pulse at every call, but the outline
// is drawn only the first time because its particles stay until Exit.
void WaitUserInputLogic::ShowHint() {
  ++hintShown;
  const bool first = !isHintShow;
  isHintShow = true;
  for (const auto& h : hintInfo->blocks)
    if (blocks::GameBlock* b = h.Get(); b && b->GetTile()) b->SetAnimTrigger("Hint");
  if (blocks::GameBlock* b = hintInfo->centerBlock.Get(); b && b->GetTile()) b->SetAnimTrigger("Hint");
  if (first) OutlineHint();
}

// Draws one border around the cells that would match, marking only sides that do not face another
// of them. With A and B in a row, center C to their right and the block to move above C, A gets 3
// marks, B 2 and C 3: the 8 sides of a row of three. The moving block gets none.
void WaitUserInputLogic::OutlineHint() {
  auto* pm = presentation::ParticleManager::GetInstance();
  auto* tiles = TileManager::GetInstance();
  if (!pm || !tiles) return;
  const blocks::GameBlock* center = hintInfo->centerBlock.Get();
  auto isHint = [this](const blocks::GameBlock* b) {
    for (const auto& h : hintInfo->blocks)
      if (b && h.Get() == b) return true;
    return false;
  };
  // What stands beside a block on one side: null past the board's edge.
  auto neighbour = [tiles](const blocks::GameBlock& b, EDirection side) -> const blocks::GameBlock* {
    // Reads the block's tile unchecked, so the loops below must skip blocks without one.
    const GameTile* n = tiles->GetConnectedTileOrNull(b.GetTile()->Matrix(), side);
    return n ? n->NormalBlock() : nullptr;
  };
  auto edge = [tiles](const blocks::GameBlock& b, EDirection side) {
    return tiles->GetConnectedTileOrNull(b.GetTile()->Matrix(), side) == nullptr;
  };
  auto mark = [&](blocks::GameBlock& b, EDirection side) {
    if (engine::GameObject* m = pm->CreateParticles(b.transform().position(), side)) _hintParticles.emplace_back(m);
  };
  static constexpr EDirection kSides[4] = {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN};
  const bool combine = hintInfo->combine != blocks::ECombine::NONE;
  for (const auto& h : hintInfo->blocks) {
    blocks::GameBlock* b = h.Get();
    if (!b || !b->GetTile()) continue;
    if (!combine && b == hintInfo->moveBlock.Get()) continue;
    for (EDirection side : kSides) {
      if (!combine && b == center && side == hintInfo->centerBlockDirection) continue;
      const blocks::GameBlock* n = neighbour(*b, side);
      // In a combination only the hinted blocks count as inside the border; otherwise the center
      // does too.
      const bool open = combine ? edge(*b, side) || !isHint(n) : edge(*b, side) || (!isHint(n) && n != center);
      if (open) mark(*b, side);
    }
  }
  if (combine || !center) return;
  blocks::GameBlock* c = hintInfo->centerBlock.Get();
  if (!c->GetTile()) return;
  // The side toward centerBlockDirection is marked even when a hinted block stands there, which
  // closes the border against the block that is to move.
  for (EDirection side : kSides)
    if (edge(*c, side) || !isHint(neighbour(*c, side)) || side == hintInfo->centerBlockDirection) mark(*c, side);
}

// Puts hinted blocks still on a tile back to their "Move" animation and destroys the outline.
// Swapping stays locked until Enter or HandleShuffleEnd opens it again.
void WaitUserInputLogic::Exit() {
  if (auto* stage = StageManager::GetInstance()) stage->HideHand();
  StateTime = 0;
  if (hintInfo) {
    for (const auto& h : hintInfo->blocks)
      if (blocks::GameBlock* b = h.Get(); b && b->GetTile()) b->SetAnimTrigger("Move");
    if (auto* pm = presentation::ParticleManager::GetInstance())
      for (auto& p : _hintParticles) pm->DestroyParticle(p.Get());
  }
  _hintParticles.clear();
  if (auto* bm = BlockManager::GetInstance()) bm->IsSwapAble = false;
}

}  // namespace board::LogicStates
