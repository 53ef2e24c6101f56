/*
 * Removes parts by the cell and direction of a hit. Setting lays out eight parts, two per cell;
 * SidePop takes the one that matches both, BombPop takes those left on the cell, and each ends in
 * Damaged, which hands an emptied box to the block manager. No latch limits the hits, so several
 * in one step can each take parts.
 */
#include "blocks/SideDirectionBigObject.h"

#include "blocks/BigObjectLook.h"
#include "blocks/BlockManager.h"

namespace blocks {

using board::EDirection;

void SideDirectionBigObject::Setting(EColor c, board::CellPos leftTopCell, int w, int h) {
  (void)w;
  (void)h;
  BigObject::Setting(c, leftTopCell, 2, 2);
  // Two parts per cell, each facing a hit that comes in from outside the box.
  const std::pair<board::CellPos, EDirection> parts[] = {
      {{0, 0}, EDirection::RIGHT}, {{0, 0}, EDirection::DOWN}, {{1, 0}, EDirection::LEFT}, {{1, 0}, EDirection::DOWN},
      {{0, 1}, EDirection::RIGHT}, {{0, 1}, EDirection::UP},   {{1, 1}, EDirection::LEFT}, {{1, 1}, EDirection::UP}};
  subParts.clear();
  for (const auto& [m, d] : parts) {
    BigObjectSub p;
    p.Matrix = m;
    p.Direction = d;
    subParts.push_back(p);
  }
  IsEndAnim = true;
  // Each part is an arrow on its cell's outer side, pointing the way a hit must travel to take it.
  std::vector<BigPartLook> looks;
  for (const auto& p : subParts) {
    BigPartLook look{"big.part.arrow", BigObjectLook::CellCentre(p.Matrix.x, p.Matrix.y), 0.4f, 0};
    // A hit travelling right comes from the left, so its arrow sits 0.2 left of the cell centre.
    // Local y grows upwards: the top row's DOWN arrows move up, the bottom row's UP arrows down.
    switch (p.Direction) {
      case EDirection::RIGHT: look.local.x -= 0.2f; look.angle = 0; break;
      case EDirection::LEFT: look.local.x += 0.2f; look.angle = 180; break;
      case EDirection::UP: look.local.y -= 0.2f; look.angle = 90; break;
      case EDirection::DOWN: look.local.y += 0.2f; look.angle = 270; break;
      default: break;
    }
    looks.push_back(look);
  }
  BigObjectLook::DressBody(gameObject(), "big.BIG_SIDE_DIRECTION.NONE", {1.6f, 1.6f});
  BigObjectLook::DressParts(gameObject(), looks);
}

// The part must belong to subParts, since its address gives the index.
void SideDirectionBigObject::Knock(BigObjectSub& part) {
  part.active = false;
  BigObjectLook::ShowPart(gameObject(), static_cast<size_t>(&part - subParts.data()), 0.f);
}

int SideDirectionBigObject::ActiveParts() const {
  int n = 0;
  for (const auto& p : subParts) n += p.active ? 1 : 0;
  return n;
}

void SideDirectionBigObject::SidePop(EColor popColor, EDirection direction, board::CellPos at) {
  (void)popColor;
  // Parts store cells relative to the corner. With leftTop at (3, 5), a hit on (4, 5) gives (1,
  // 0), and travelling LEFT it takes the third part.
  const board::CellPos rel{at.x - leftTop.x, at.y - leftTop.y};
  for (auto& p : subParts)
    if (p.active && p.Matrix == rel && p.Direction == direction) {
      Knock(p);
      break;
    }
  Damaged();
}

void SideDirectionBigObject::BombPop(board::CellPos at) {
  const board::CellPos rel{at.x - leftTop.x, at.y - leftTop.y};
  // No break here: a blast has no direction, so both parts of the cell go together.
  for (auto& p : subParts)
    if (p.active && p.Matrix == rel) Knock(p);
  Damaged();
}

void SideDirectionBigObject::Damaged() {
  // The emptied box is not cleared here; it keeps its place on the board after being handed over.
  if (ActiveParts() == 0)
    if (auto* bm = BlockManager::GetInstance()) bm->AddRainbowBox(this);
}

}  // namespace blocks
