/*
 * Runs an obstacle that behaves by its current id. Under a chameleon id, pops go on to the generic
 * obstacle code; under a special's id they register a blast and destroy the block. ActiveAbility
 * picks a new colour, raises AnimCount and starts a clip whose end message reaches
 * ChameleonAnimEnd through OnMessage. The changing_ flag sees to it that the count is given back
 * once, by the clip's end or by Clear, whichever comes first.
 */
#include "blocks/ChameleonBlock.h"

#include "board/GameTile.h"
#include "engine/core/Random.h"
#include "presentation/AnimationManager.h"

namespace blocks {

using presentation::AnimationManager;

void ChameleonBlock::Setting(EColor color, EID id, int hp, int etc) {
  ObstacleBlock::Setting(color, id, hp, etc);
  shownColor = Color();
  nextColor = Color();
  isFirst = true;
}

// Covers ids 1 to 5; FISH, 6, lies outside the range.
bool ChameleonBlock::IsSpecialId() const {
  const int id = static_cast<int>(ID());
  return id >= static_cast<int>(EID::HORIZONTAL) && id <= static_cast<int>(EID::COLOR_BOMB);
}

void ChameleonBlock::ApplySprite() { ObstacleBlock::ApplySprite(); }

void ChameleonBlock::Pop(bool isShowParticle) {
  board::GameTile* cell = GetTile();
  if (cell) {
    GameBlock* top = cell->GetTopBlockOrNull();
    // A jail on top takes the pop in place of the block beneath it.
    if (top && top != this && top->ID() == EID::JAIL) {
      top->Pop(true);
      return;
    }
  }
  if (!IsSpecialId()) {
    if (cell) cell->RegisterFloorPop();
    ObstacleBlock::Pop(isShowParticle);
    return;
  }
  if (!cell) return;
  cell->RegisterBombPop(this);
  cell->RegisterFloorPop();
  Destroy();
}

void ChameleonBlock::BombPop() {
  board::GameTile* cell = GetTile();
  if (!IsSpecialId()) {
    if (cell) cell->RegisterFloorPop();
    ObstacleBlock::BombPop();
    return;
  }
  if (!cell) return;
  cell->RegisterBombPop(this);
  cell->RegisterFloorPop();
  Destroy();
}

void ChameleonBlock::ActiveAbility() {
  if (ID() != EID::CHAMELEON) return;
  isFirst = false;
  const EColor old = Color();
  EColor next = old;
  // Five colours and a different one is wanted, so a few draws always end it.
  for (int i = 0; i < 64 && next == old; ++i) next = static_cast<EColor>(engine::Random::Range(0, 5));
  // Reached only if all 64 draws repeat the old colour: PURPLE, 4, then gives (4 + 1) % 5 = 0,
  // RED.
  if (next == old) next = static_cast<EColor>((static_cast<int>(old) + 1) % 5);
  ++AnimationManager::AnimCount;
  changing_ = true;
  shownColor = old;
  nextColor = next;
  // The block's real colour changes at once, while shownColor keeps the old one until the clip
  // ends.
  SetColorValue(next);
  PlayClip("Chameleon", "ChameleonAnimEnd");
}

void ChameleonBlock::ChameleonAnimInit() {}

void ChameleonBlock::ChameleonAnimEnd() {
  if (!changing_) return;
  changing_ = false;
  if (AnimationManager::AnimCount > 0) --AnimationManager::AnimCount;
  shownColor = nextColor;
  ApplySprite();
}

void ChameleonBlock::Clear() {
  if (changing_) {
    changing_ = false;
    if (AnimationManager::AnimCount > 0) --AnimationManager::AnimCount;
  }
  ObstacleBlock::Clear();
}

bool ChameleonBlock::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "ChameleonAnimInit") {
    ChameleonAnimInit();
    return true;
  }
  if (name == "ChameleonAnimEnd") {
    ChameleonAnimEnd();
    return true;
  }
  return ObstacleBlock::OnMessage(name, arg);
}

}  // namespace blocks
