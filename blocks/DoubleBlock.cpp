/*
 * Plays the hit sounds and heals a cracked block. Attacked sets isDamage; ActiveAbility uses that
 * flag up to skip one heal, so only a call with no hit before it brings 1 hit point back to 2.
 */
#include "blocks/DoubleBlock.h"

#include "foundation/SoundManager.h"

namespace blocks {

void DoubleBlock::Init() {
  ObstacleBlock::Init();
  isDamage = false;
}

void DoubleBlock::Attacked(int damage, bool isShowParticle) {
  if (auto* sm = foundation::SoundManager::GetInstance()) {
    // Read before the base call takes the damage off.
    if (HP() == 1) sm->Play(sm->MetalDestroy, 0.5f);
    else if (HP() == 2) sm->Play(sm->poolHit, 0.5f);
  }
  ObstacleBlock::Attacked(damage, isShowParticle);
  SetAnimTrigger("Damage");
  isDamage = true;
}

void DoubleBlock::ActiveAbility() {
  if (isDamage) {
    isDamage = false;
    return;
  }
  if (HP() != 1) return;
  SetHP(2);
  ApplySprite();
  SetAnimTrigger("Recovery");
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->TurnSwitch, 0.5f);
}

}  // namespace blocks
