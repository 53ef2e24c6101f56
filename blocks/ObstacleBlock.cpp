/*
 * Keeps an obstacle's link to its cell in step with its life: SetTile also adds it to the cell,
 * Move changes cell before the slide starts, and Destroy takes it out, runs Remove and resets it.
 */
#include "blocks/ObstacleBlock.h"

#include "board/GameTile.h"
#include "engine/anim/TweenSequence.h"
#include "engine/anim/Tweener.h"
#include "foundation/DynamicObjectPool.h"

namespace blocks {

void ObstacleBlock::SetTile(Tile* tile) {
  GameBlock::SetTile(tile);
  if (tile) tile->AddBlock(this);
}

void ObstacleBlock::Destroy() {
  // Needs the cell pointer, so it comes before ForgetTile.
  if (Tile* cell = GetTile()) cell->RemoveBlock(this);
  Remove();
  ForgetTile();
  Clear();
}

bool ObstacleBlock::Drop(Tile* targetTile) { return DropOneCell(targetTile); }

bool ObstacleBlock::Move(Tile* targetTile) {
  IsDropped = false;
  if (IsMoving() || !targetTile) return false;
  SetMoving(true);
  ForgetTile();
  SetTile(targetTile);
  // The block may be gone when the tween ends; the handle then gives null and the callback does
  // nothing.
  engine::Handle<GameBlock> self(this);
  auto& seq = engine::TweenSequence::Create(this);
  seq.Append(engine::Tween::Move(&gameObject(), targetTile->GetPosition(), 0.09f).SetEase(engine::Ease::Linear));
  seq.OnComplete([self] {
    if (GameBlock* b = self.Get()) static_cast<ObstacleBlock*>(b)->SetMoving(false);
  });
  return true;
}

void ObstacleBlock::Remove() {
  GameBlock::Remove();
  if (engine::GameObject* label = timerLabel.Get()) {
    label->SendMessage("Clear");
    auto* pool = foundation::DynamicObjectPool::GetInstance();
    // Destroyed outright only when no pool takes the label.
    if (!pool || !pool->PoolObject(label, false)) engine::GameObject::Destroy(label);
    timerLabel.Reset();
  }
}

}  // namespace blocks
