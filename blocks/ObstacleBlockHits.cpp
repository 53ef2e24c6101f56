// The generic obstacle's answers to hits: colour pops, side pops, blast hits and side bomb pops,
// each held to one hit per pop step by the cell's damage mark, with the scores they earn.
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/ObstacleBlock.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "foundation/SoundManager.h"
#include "presentation/ParticleManager.h"

namespace blocks {

namespace {

bool IsLineOrAreaBomb(EID id) { return id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::RHOMBUS || id == EID::X; }

// Floor blocks are exempt, so a cell already damaged this turn can still have its floor hit.
bool DamagedAndNotFloor(const ObstacleBlock& b) {
  const board::GameTile* cell = b.GetTile();
  return cell && cell->IsDamagedThisTurn && b.Property().depth != EDepth::FLOOR;
}

// The text needs a cell to appear at; without one the points still count. Callers score before
// Destroy, which forgets that cell.
void Score(const GameBlock& b, int points, bool withText) {
  auto* stage = board::StageManager::GetInstance();
  if (!stage) return;
  stage->AddScore(points);
  if (withText)
    if (const board::GameTile* cell = b.GetTile()) stage->ShowScoreText(points, cell->Matrix(), b.Color());
}

}  // namespace

// Big blocks and blocks without the ColorPop rule ignore colour pops. A jail on top takes the pop
// in this block's place, so what lies under it keeps its hit points until the jail is gone.
void ObstacleBlock::Pop(bool isShowParticle) {
  board::GameTile* cell = GetTile();
  if (DamagedAndNotFloor(*this)) return;
  auto* bm = BlockManager::GetInstance();
  if ((bm && bm->IsBigBlock(ID())) || !Property().popProperty.ColorPop) return;
  if (cell) {
    GameBlock* top = cell->GetTopBlockOrNull();
    if (top && top != this && top->ID() == EID::JAIL) {
      top->Pop(true);
      return;
    }
  }
  if (IsMasterBlock) return;
  GameBlock::Pop(isShowParticle);
  Attacked(1, true);
  // With hit points left the block only changes its look; at 0 it goes on to removal, which also
  // needs the Break rule.
  if (HP() > 0) {
    ApplySprite();
    return;
  }
  if (cell && IsLineOrAreaBomb(ID())) cell->RegisterBombPop(this);
  if (!cell || !Property().popProperty.Break) return;
  if (ID() == EID::TIMEBOMB_ICE || ID() == EID::TIMEBOMB_LAVA) cell->RegisterFloorPop();
  Destroy();
}

void ObstacleBlock::Attacked(int damage, bool isShowParticle) {
  if (DamagedAndNotFloor(*this)) return;
  if (isShowParticle)
    if (auto* pm = presentation::ParticleManager::GetInstance()) {
      // Drawn before the base class applies the damage, so HP() - 1 is the value after a one-point
      // hit: a block at 3 shows particle 2.
      const engine::Vec3 at = transform().position();
      pm->ShowParticle(ID(), Color(), HP() - 1, at);
      if (ID() == EID::RELIC_IN_INVISIBLE_BOX) pm->ShowParticle(ID(), EColor::RED, 0, at);
    }
  // The animator gets the coming value, 2 for a block at 3. The hit that finds the block at 1
  // sends nothing.
  if (ID() == EID::RELIC_IN_INVISIBLE_BOX && HP() != 1) gameObject().SendMessage("AnimInt:HP", HP() - 1);
  GameBlock::Attacked(damage, isShowParticle);
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->PlayObstacleSfx(ID(), 0.5f);
}

// Unlike the other hits, this one has no floor exemption: a damaged cell refuses it for every
// depth. Cells outside the preview area refuse it too, and a big block passes the hit to the
// board, which knows the whole object.
void ObstacleBlock::SidePop(EColor color, EDirection direction) {
  board::GameTile* cell = GetTile();
  if (cell && cell->IsDamagedThisTurn) return;
  auto* board = board::TileManager::GetInstance();
  if (cell && board && !board->IsPreViewTile(cell)) return;
  auto* bm = BlockManager::GetInstance();
  if (bm && bm->IsBigBlock(ID())) {
    if (board) board->BigSidePop(this, color, direction);
    return;
  }
  const BlockPopProperty& rules = Property().popProperty;
  // SidePop accepts a match of any colour beside the block; SideColorPop alone accepts only the
  // block's own colour.
  if (!rules.SidePop && !(rules.SideColorPop && color == Color())) return;
  Attacked(1, true);
  if (HP() > 0) {
    ApplySprite();
    return;
  }
  Score(*this, 25, false);
  // Without the Break rule the block stays in its cell at 0 after earning its points.
  if (cell && rules.Break) Destroy();
}

// A block with rainbow lightning on it ignores blasts, and a big block hands them to the board.
// Break is not consulted here: at 0 hit points a block with a cell is destroyed.
void ObstacleBlock::BombPop() {
  board::GameTile* cell = GetTile();
  if (DamagedAndNotFloor(*this) || RainbowLightningCount > 0) return;
  auto* bm = BlockManager::GetInstance();
  if (bm && bm->IsBigBlock(ID())) {
    if (auto* board = board::TileManager::GetInstance()) board->BigBombPop(this);
    return;
  }
  if (IsMasterBlock || !Property().popProperty.BombPop) return;
  GameBlock::BombPop();
  if (cell && IsLineOrAreaBomb(ID())) cell->RegisterBombPop(this);
  // A colour bomb caught in a blast is queued as a rainbow and returns before the scoring and
  // Destroy below, so it is still in its cell when the queue gets it.
  if (ID() == EID::COLOR_BOMB) {
    if (bm) bm->RegisterRainbow(EColor::NONE, EID::NORMAL, this, cell && cell->IsFreeJam());
    return;
  }
  if (HP() > 0) {
    ApplySprite();
    return;
  }
  Score(*this, 25, true);
  if (cell) Destroy();
}

// The damage mark is tested inside Attacked, not here, so on a marked cell a non-floor block keeps
// its hit points and merely has its sprite applied again.
void ObstacleBlock::BombSidePop() {
  if (!Property().popProperty.SideBombPop) return;
  Attacked(1, true);
  if (HP() > 0) {
    ApplySprite();
    return;
  }
  Score(*this, 25, true);
  if (GetTile() && Property().popProperty.Break) Destroy();
}

void ObstacleBlock::PlayClip(const char* trigger, const char* eventName) {
  auto* animator = GetComponent<engine::Animator>();
  if (animator && animator->HasParameter(trigger)) {
    animator->SetTrigger(trigger);
    return;
  }
  // No clip to fire the event (a template without its controller): nothing may wait on it.
  engine::Log::Warning("block ", ToString(ID()), ": no clip for '", trigger, "'; ", eventName, " at once");
  // The event can arrive before PlayClip returns, so callers must set whatever state its handler
  // checks before calling.
  gameObject().SendMessage(eventName);
}

}  // namespace blocks
