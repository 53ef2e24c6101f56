/*
 * Takes the crate apart a quarter at a time. SidePop and BombPop share the isDamagedOnce latch and
 * lead to Damaged, which starts the timer of one quarter; Update runs that timer, fades the
 * quarter and calls Clear once none is active. IsEndAnim is false while a quarter fades, and
 * EndBomb must reopen the latch before the next hit counts.
 */
#include "blocks/SideBigObject.h"

#include "blocks/BigObjectLook.h"
#include "blocks/BlockPrefabs.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Time.h"
#include "presentation/ParticleManager.h"

namespace blocks {

void SideBigObject::Setting(EColor c, board::CellPos leftTopCell, int w, int h) {
  (void)w;
  (void)h;
  // The size is fixed at 2 by 2, whatever the caller passes.
  BigObject::Setting(c, leftTopCell, 2, 2);
  subParts.assign(kParts, BigObjectSub{});
  isDamagedOnce = false;
  isRemove = false;
  IsEndAnim = true;
  // The crate is cut in four, one quarter over each cell, and loses them one by one.
  std::vector<BigPartLook> looks;
  // Quarters run row by row: number 2 is column 0, row 1.
  for (int i = 0; i < kParts; ++i)
    looks.push_back({"big.BIG_SIDE.NONE." + std::to_string(i), BigObjectLook::CellCentre(i % 2, i / 2)});
  // Under the quarters lies the crate's emptied frame, so a knocked-off quarter shows a broken
  // crate rather than what looks like an open cell.
  BigObjectLook::DressBody(gameObject(), "big.BIG_SIDE.NONE.frame", {2 * kBlockSize, 2 * kBlockSize});
  BigObjectLook::DressParts(gameObject(), looks);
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
  gameObject().SendMessage("AnimTrigger:Damage");
  for (size_t i = 0; i < subParts.size(); ++i) {
    BigObjectSub& p = subParts[i];
    // A quarter still fading is passed over, so a hit in the next step starts on another one.
    if (!p.active || p.Damaged) continue;
    p.Damaged = true;
    p.damageTimer = BigObjectSub::kDamageClipSeconds;
    IsEndAnim = false;
    // Quarters use particles 1 to 4; 0 is kept for the whole crate in Clear.
    if (auto* pm = presentation::ParticleManager::GetInstance())
      pm->ShowParticle(EID::BIG_SIDE, EColor::NONE, static_cast<int>(i) + 1, transform().position());
    return;
  }
}

// A fading quarter still counts as active, which keeps the crate on the board until its last fade
// ends.
int SideBigObject::ActiveParts() const {
  int n = 0;
  for (const auto& p : subParts) n += p.active ? 1 : 0;
  return n;
}

void SideBigObject::Update() {
  bool anyDamaged = false;
  for (size_t i = 0; i < subParts.size(); ++i) {
    BigObjectSub& p = subParts[i];
    if (!p.active || !p.Damaged) continue;
    // Halfway through the clip the quarter is shown at 0.5; at 0 or below it is switched off.
    p.damageTimer -= engine::Time::deltaTime();
    if (p.damageTimer <= 0) {
      p.active = false;
      p.Damaged = false;
    } else {
      anyDamaged = true;
    }
    // The knocked-off quarter fades for the length of its damage clip.
    BigObjectLook::ShowPart(gameObject(), i, p.active ? p.damageTimer / BigObjectSub::kDamageClipSeconds : 0.f);
  }
  if (!anyDamaged) IsEndAnim = true;
  // isRemove lets Clear run once, though Update is called repeatedly. An empty subParts also
  // counts as no parts left, so Setting must come before the first Update.
  if (!isRemove && ActiveParts() == 0) {
    isRemove = true;
    Clear();
  }
}

void SideBigObject::Clear() {
  // Read before BigClear, so the mission and the particle do not depend on what that does to the
  // object.
  const engine::Vec3 at = transform().position();
  if (auto* board = board::TileManager::GetInstance()) board->BigClear(this);
  if (auto* stage = board::StageManager::GetInstance()) stage->CollectMission(EID::BIG_SIDE, EColor::NONE, at, 0);
  if (auto* pm = presentation::ParticleManager::GetInstance()) pm->ShowParticle(EID::BIG_SIDE, EColor::NONE, 0, at);
}

}  // namespace blocks
