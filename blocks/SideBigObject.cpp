#include "blocks/SideBigObject.h"

#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Time.h"

namespace blocks {

void SideBigObject::Setting(EColor c, board::CellPos leftTopCell, int w, int h) {
  (void)w;
  (void)h;
  BigObject::Setting(c, leftTopCell, 2, 2);
  subParts.assign(kParts, BigObjectSub{});
  isDamagedOnce = false;
  isRemove = false;
  IsEndAnim = true;
}

void SideBigObject::SidePop(EColor popColor, board::EDirection direction, board::CellPos at) {
  (void)popColor;
  (void)direction;
  (void)at;
  if (isDamagedOnce) return;
  isDamagedOnce = true;
  Damaged();
}

void SideBigObject::BombPop(board::CellPos at) {
  (void)at;
  if (isDamagedOnce) return;
  isDamagedOnce = true;
  Damaged();
}

void SideBigObject::Damaged() {
  for (auto& p : subParts)
    if (p.active && !p.Damaged) {
      p.Damaged = true;
      p.damageTimer = BigObjectSub::kDamageClipSeconds;
      IsEndAnim = false;
      return;
    }
}

int SideBigObject::ActiveParts() const {
  int n = 0;
  for (const auto& p : subParts) n += p.active ? 1 : 0;
  return n;
}

void SideBigObject::Update() {
  bool anyDamaged = false;
  for (auto& p : subParts) {
    if (!p.active || !p.Damaged) continue;
    p.damageTimer -= engine::Time::deltaTime();
    if (p.damageTimer <= 0) {
      p.active = false;
      p.Damaged = false;
    } else {
      anyDamaged = true;
    }
  }
  if (!anyDamaged) IsEndAnim = true;
  if (!isRemove && ActiveParts() == 0) {
    isRemove = true;
    Clear();
  }
}

void SideBigObject::Clear() {
  const engine::Vec3 at = transform().position();
  if (auto* board = board::TileManager::GetInstance()) board->BigClear(this);
  if (auto* stage = board::StageManager::GetInstance()) stage->CollectMission(EID::BIG_SIDE, EColor::NONE, at, 0);
}

}  // namespace blocks
