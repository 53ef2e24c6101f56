#include "blocks/NormalBlock.h"

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "engine/anim/TweenSequence.h"
#include "engine/anim/Tweener.h"
#include "foundation/SoundManager.h"
#include "presentation/ParticleManager.h"

namespace blocks {

using board::GameTile;

void NormalBlock::SetTile(Tile* tile) {
  GameBlock::SetTile(tile);
  if (tile) tile->AddBlock(this);
}

void NormalBlock::Destroy() {
  if (Tile* cell = GetTile()) cell->RemoveBlock(this);
  Remove();
  ForgetTile();
  Clear();
}

void NormalBlock::Pop(bool isShowParticle) {
  Tile* cell = GetTile();
  if (cell && cell->IsDamagedThisTurn) return;
  // Becoming a new special, it stays; one that already was a special goes off where it stands.
  if (IsMasterBlock) {
    if (cell && ID() != EID::NORMAL) cell->RegisterBombPop(this);
    return;
  }
  GameBlock::Pop(isShowParticle);
  if (cell) {
    GameBlock* top = cell->GetTopBlockOrNull();
    if (top && top->ID() == EID::JAIL) {
      top->Pop(true);
      return;
    }
  }
  Attacked(1, isShowParticle);
  if (HP() > 0) return;
  // A matched special goes off where it stood, and the floor under a matched piece takes the hit.
  if (cell && ID() != EID::NORMAL) cell->RegisterBombPop(this);
  if (cell) cell->RegisterFloorPop();
  Destroy();
}

void NormalBlock::Attacked(int damage, bool isShowParticle) {
  Tile* cell = GetTile();
  if (cell && cell->IsDamagedThisTurn) return;
  GameBlock::Attacked(damage, isShowParticle);
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->PlayGeneralBlockSfx(sm->block_Match, 0.5f);
  if (!isShowParticle) return;
  if (auto* pm = presentation::ParticleManager::GetInstance()) pm->ShowParticle(ID(), Color(), HP(), transform().position());
}

void NormalBlock::BombPop() {
  Tile* cell = GetTile();
  if ((cell && cell->IsDamagedThisTurn) || RainbowLightningCount != 0 || IsMasterBlock) return;
  const bool wasBombed = IsBombed;
  GameBlock::BombPop();
  if (wasBombed || HP() > 0) return;
  if (auto* stage = board::StageManager::GetInstance()) {
    stage->AddScore(25);
    if (cell) stage->ShowScoreText(25, cell->Matrix(), Color());
  }
  // A blasted special goes off in turn; a colour bomb stays on the board while its bolts fly.
  if (ID() == EID::COLOR_BOMB) {
    if (auto* bm = BlockManager::GetInstance())
      bm->RegisterRainbow(EColor::NONE, EID::NORMAL, this, cell && cell->IsFreeJam());
    return;
  }
  if (cell && ID() != EID::NORMAL) cell->RegisterBombPop(this);
  // The floor under the piece and the blast-sensitive blocks beside it take the hit too; each
  // skips a cell already hit in this pop step, so a chain never comes back round.
  if (cell) {
    cell->RegisterFloorPop();
    cell->RegisterBombSidePop();
  }
  Destroy();
}

bool NormalBlock::Drop(Tile* targetTile) { return DropOneCell(targetTile); }

bool NormalBlock::Move(Tile* targetTile) {
  IsDropped = false;
  if (IsMoving() || !targetTile) return false;
  SetMoving(true);
  ForgetTile();
  SetTile(targetTile);
  engine::Color c = Tint();
  c.a = 0.5f;
  SetRenderTint(c);
  engine::Handle<GameBlock> self(this);
  auto& seq = engine::TweenSequence::Create(this);
  seq.Append(engine::Tween::Move(&gameObject(), targetTile->GetPosition(), 0.09f).SetEase(engine::Ease::Linear));
  seq.Join(engine::Tween::Value(
      this, [self] { GameBlock* b = self.Get(); return b ? b->Tint().a : 1.f; },
      [self](float a) {
        if (GameBlock* b = self.Get()) {
          engine::Color t = b->Tint();
          t.a = a;
          b->SetRenderTint(t);
          if (auto* r = b->blockRenderer.Get()) r->color = t;
        }
      },
      1.f, 0.02f));
  seq.OnComplete([self] {
    if (GameBlock* b = self.Get()) static_cast<NormalBlock*>(b)->SetMoving(false);
  });
  return true;
}

}  // namespace blocks
