/*
 * Wears down under hits until one hit point is left, then answers the next hit with a volley
 * instead of damage. Both kinds of hit lead to one guarded start, which raises the shared
 * RainbowCount and runs a coroutine that fires, waits for its bolts and restores full strength.
 * Clearing the block mid-volley gives that count back.
 */
#include "blocks/ObBombCreator.h"

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "engine/core/Random.h"
#include "presentation/AnimationManager.h"

namespace blocks {

using presentation::AnimationManager;

void ObBombCreator::Init() {
  ObstacleBlock::Init();
  isActive = false;
}

void ObBombCreator::SidePop(EColor color, EDirection direction) {
  if (HP() == 1) {
    if (GetTile()) ActiveAbility();
    return;
  }
  if (HP() > 1) ObstacleBlock::SidePop(color, direction);
}

void ObBombCreator::BombPop() {
  if (HP() == 1) {
    if (GetTile()) ActiveAbility();
    return;
  }
  if (HP() > 1) ObstacleBlock::BombPop();
}

void ObBombCreator::Clear() {
  if (isActive && AnimationManager::RainbowCount > 0) --AnimationManager::RainbowCount;
  isActive = false;
  ObstacleBlock::Clear();
}

void ObBombCreator::ActiveAbility() {
  if (isActive) return;
  ++AnimationManager::RainbowCount;
  isActive = true;
  StartCoroutine(AbilityRoutine());
}

engine::Routine ObBombCreator::AbilityRoutine() {
  auto* bm = BlockManager::GetInstance();
  std::vector<engine::Handle<GameBlock>> targets;
  // A pick may be null, which costs its bolt but not its 0.2 s turn in the loop below.
  for (int i = 0; i < 3; ++i) targets.emplace_back(bm ? bm->GetRandomNormalBlockOrNull() : nullptr);
  SetAnimTrigger("Active");
  co_await engine::WaitSeconds(0.2f);
  // Each bolt flies for its own time and lands on its target; a target that is still a plain
  // piece on the board then becomes a line special.
  std::vector<engine::Handle<GameBlock>> landed;
  for (auto& t : targets) {
    GameBlock* target = t.Get();
    if (target && target->GetTile()) {
      ++RainbowLightningCount;
      engine::Handle<GameBlock> self(this);
      engine::Handle<GameBlock> aim(target);
      // The handles go in as parameters because a coroutine keeps those in its own frame, while
      // captures would die with this temporary lambda.
      StartCoroutine([](engine::Handle<GameBlock> me, engine::Handle<GameBlock> tb) -> engine::Routine {
        co_await engine::WaitSeconds(kBoltSeconds);
        GameBlock* creator = me.Get();
        GameBlock* b = tb.Get();
        // Checked again on landing, since the piece may have left or become a special during the
        // flight.
        if (b && b->GetTile() && b->ID() == EID::NORMAL) {
          const EID line = engine::Random::Range(0, 2) == 0 ? EID::HORIZONTAL : EID::VERTICAL;
          b->Setting(b->Color(), line, 1, 0);
          b->ApplySprite();
          if (auto* c = static_cast<ObBombCreator*>(creator)) ++c->lastConverted;
        }
        // Counted down even when nothing was converted, or the wait below would never end.
        if (creator && creator->RainbowLightningCount > 0) --creator->RainbowLightningCount;
      }(self, aim));
    }
    co_await engine::WaitSeconds(0.2f);
  }
  engine::Handle<GameBlock> self(this);
  co_await engine::WaitUntil([self] {
    GameBlock* b = self.Get();
    return !b || b->RainbowLightningCount <= 0;
  });
  co_await engine::WaitSeconds(0.2f);
  // Until this refill the hit points stay at 1, so further hits only reach the isActive guard.
  SetHP(kFullHp);
  ApplySprite();
  isActive = false;
  if (AnimationManager::RainbowCount > 0) --AnimationManager::RainbowCount;
}

}  // namespace blocks
