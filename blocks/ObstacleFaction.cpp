/*
 * Takes a group member from its hits to its removal. Hits cost hit points and play the damage
 * clip; ActiveAbility starts the destroy clip, and EndDestroyAnim, sent by that clip or by
 * PlayClip itself, lowers the shared FactionCount and destroys the block. destroying_ ties each
 * started clip to a single release of that count.
 */
#include "blocks/ObstacleFaction.h"

#include <algorithm>

#include "board/GameTile.h"
#include "presentation/AnimationManager.h"

namespace blocks {

void ObstacleFaction::Setting(EColor color, EID id, int hp, int etc) {
  // Group numbers below 0 are not provided for by stage data; they join group 0.
  const int group = std::clamp(etc, 0, 2);
  ObstacleBlock::Setting(color, id, hp, group);
  destroying_ = false;
  gameObject().SendMessage("AnimInt:ETCValue", group);
  gameObject().SendMessage("AnimInt:HPValue", hp);
}

void ObstacleFaction::SidePop(EColor color, EDirection direction) {
  ObstacleBlock::SidePop(color, direction);
  SetAnimTrigger("Damage");
}

void ObstacleFaction::BombPop() {
  // IsBombed is set even if the damage mark then refuses the hit, so a second blast is ignored
  // while it stands.
  if (IsBombed) return;
  IsBombed = true;
  board::GameTile* cell = GetTile();
  if (cell && cell->IsDamagedThisTurn) return;
  Attacked(1, true);
  ApplySprite();
  SetAnimTrigger("Damage");
}

void ObstacleFaction::ActiveAbility() {
  if (destroying_) return;
  // Set before PlayClip, which may send the end event at once.
  destroying_ = true;
  PlayClip("Destroy", "EndDestroyAnim");
}

void ObstacleFaction::EndDestroyAnim() {
  if (!destroying_) return;
  // Lowered before Destroy, whose Clear would otherwise release the count a second time.
  destroying_ = false;
  if (presentation::AnimationManager::FactionCount > 0) --presentation::AnimationManager::FactionCount;
  Destroy();
}

void ObstacleFaction::Clear() {
  if (destroying_) {
    destroying_ = false;
    if (presentation::AnimationManager::FactionCount > 0) --presentation::AnimationManager::FactionCount;
  }
  ObstacleBlock::Clear();
}

bool ObstacleFaction::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "EndDestroyAnim") {
    EndDestroyAnim();
    return true;
  }
  return ObstacleBlock::OnMessage(name, arg);
}

}  // namespace blocks
