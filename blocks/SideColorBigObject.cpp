/*
 * Removes coloured parts one per step and clears the object with the last. SidePop looks for a
 * part of the matched colour and BombPop takes the first one left; both use TakePart, which
 * counts, hides and switches off the part, then Damaged, which calls Clear when none is active.
 * The isDamagedOnce latch refuses further hits until EndBomb.
 */
#include "blocks/SideColorBigObject.h"

#include <cmath>

#include "blocks/BigObjectLook.h"
#include "blocks/BlockManager.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "presentation/ParticleManager.h"

namespace blocks {

void SideColorBigObject::Setting(EColor c, board::CellPos leftTopCell, int w, int h) {
  (void)w;
  (void)h;
  BigObject::Setting(c, leftTopCell, 2, 2);
  subParts.clear();
  if (c == EColor::NONE) {
    // The cast makes the first five EColor values, 0 to 4, the five part colours, so reordering
    // that enum changes the crate.
    for (int i = 0; i < 5; ++i) {
      BigObjectSub p;
      p.Color = static_cast<EColor>(i);
      subParts.push_back(p);
    }
  } else {
    for (int i = 0; i < 4; ++i) {
      BigObjectSub p;
      p.Color = c;
      subParts.push_back(p);
    }
  }
  isDamagedOnce = false;
  IsEndAnim = true;
  // Five colours sit in a ring on the crate; four of one colour take a cell each.
  auto* bm = BlockManager::GetInstance();
  std::vector<BigPartLook> looks;
  for (size_t i = 0; i < subParts.size(); ++i) {
    BigPartLook look;
    look.sprite = bm ? bm->GetBigSideColorSprite(subParts[i].Color) : std::string();
    // The number of parts tells the two layouts apart.
    if (subParts.size() == 5) {
      // The ring starts at the top and goes anticlockwise in steps of 72 degrees: part 0 is at 90
      // degrees, or (0, 0.42), and part 1 at 162 degrees, about (-0.40, 0.13).
      const float a = (90.f + 72.f * static_cast<float>(i)) * 3.14159265f / 180.f;
      look.local = {0.42f * std::cos(a), 0.42f * std::sin(a), 0};
      look.size = 0.5f;
    } else {
      look.local = BigObjectLook::CellCentre(static_cast<int>(i % 2), static_cast<int>(i / 2));
      look.size = 0.66f;
    }
    looks.push_back(look);
  }
  BigObjectLook::DressBody(gameObject(), "big.BIG_SIDE_COLOR.NONE", {1.6f, 1.6f});
  BigObjectLook::DressParts(gameObject(), looks);
}

int SideColorBigObject::ActiveParts() const {
  int n = 0;
  for (const auto& p : subParts) n += p.active ? 1 : 0;
  return n;
}

// The part must be an element of subParts, because its index for ShowPart comes from its address.
// The mission counts each part under its own colour here, so Clear reports nothing more.
void SideColorBigObject::TakePart(BigObjectSub& part) {
  if (auto* stage = board::StageManager::GetInstance())
    stage->CollectMission(EID::BIG_SIDE_COLOR, part.Color, transform().position(), 0);
  if (auto* pm = presentation::ParticleManager::GetInstance())
    pm->ShowParticle(EID::BIG_SIDE_COLOR, part.Color, 0, transform().position());
  part.active = false;
  isDamagedOnce = true;
  BigObjectLook::ShowPart(gameObject(), static_cast<size_t>(&part - subParts.data()), 0.f);
}

void SideColorBigObject::SidePop(EColor popColor, board::EDirection direction, board::CellPos at) {
  (void)direction;
  (void)at;
  if (isDamagedOnce) return;
  // Only the first match goes, so a crate of four red parts needs four steps. A colour it lacks
  // leaves the latch open, and another match in the same step can still take a part.
  for (auto& p : subParts)
    if (p.active && p.Color == popColor) {
      TakePart(p);
      Damaged();
      return;
    }
  // A colour it no longer has: the crate only shrugs.
  ++aroundCount;
  gameObject().SendMessage("AnimTrigger:Around");
}

void SideColorBigObject::BombPop(board::CellPos at) {
  (void)at;
  if (isDamagedOnce) return;
  for (auto& p : subParts)
    if (p.active) {
      TakePart(p);
      break;
    }
  // TakePart has already set this if a part was left; here it also covers a blast that found none.
  isDamagedOnce = true;
  Damaged();
}

void SideColorBigObject::Damaged() {
  gameObject().SendMessage("AnimTrigger:Damage");
  // Parts vanish at once with no timer to wait for, so the object clears within the hit that took
  // the last one.
  if (ActiveParts() == 0) Clear();
}

void SideColorBigObject::Clear() {
  if (auto* pm = presentation::ParticleManager::GetInstance())
    pm->ShowParticle(EID::BIG_SIDE_COLOR, EColor::NONE, 0, transform().position());
  if (auto* board = board::TileManager::GetInstance()) board->BigClear(this);
}

}  // namespace blocks
