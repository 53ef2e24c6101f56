/*
 * Side pops and blasts both end in Count, which plays the hit and reports it to the stage's
 * mission.
 */
#include "blocks/Actiniaria.h"

#include "board/StageManager.h"
#include "foundation/SoundManager.h"

namespace blocks {

void Actiniaria::Count() {
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->CameraFalsh, 0.5f);
  SetAnimTrigger("Damage");
  if (auto* stage = board::StageManager::GetInstance())
    stage->CollectMission(EID::ACTINIARIA, EColor::NONE, transform().position(), 0);
}

void Actiniaria::SidePop(EColor color, EDirection direction) {
  (void)color;
  (void)direction;
  Count();
}

void Actiniaria::BombPop() {
  // BlockManager::BombEnd clears this mark; until then further blasts add nothing.
  if (IsBombed) return;
  IsBombed = true;
  Count();
}

}  // namespace blocks
