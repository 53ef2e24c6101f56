#include "blocks/SideColorBigObject.h"

#include "board/StageManager.h"
#include "board/TileManager.h"

namespace blocks {

void SideColorBigObject::Setting(EColor c, board::CellPos leftTopCell, int w, int h) {
  (void)w;
  (void)h;
  BigObject::Setting(c, leftTopCell, 2, 2);
  subParts.clear();
  if (c == EColor::NONE) {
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
}

int SideColorBigObject::ActiveParts() const {
  int n = 0;
  for (const auto& p : subParts) n += p.active ? 1 : 0;
  return n;
}

void SideColorBigObject::TakePart(BigObjectSub& part) {
  if (auto* stage = board::StageManager::GetInstance())
    stage->CollectMission(EID::BIG_SIDE_COLOR, part.Color, transform().position(), 0);
  part.active = false;
  isDamagedOnce = true;
}

void SideColorBigObject::SidePop(EColor popColor, board::EDirection direction, board::CellPos at) {
  (void)direction;
  (void)at;
  if (isDamagedOnce) return;
  for (auto& p : subParts)
    if (p.active && p.Color == popColor) {
      TakePart(p);
      Damaged();
      return;
    }
  ++aroundCount;
}

void SideColorBigObject::BombPop(board::CellPos at) {
  (void)at;
  if (isDamagedOnce) return;
  for (auto& p : subParts)
    if (p.active) {
      TakePart(p);
      break;
    }
  isDamagedOnce = true;
  Damaged();
}

void SideColorBigObject::Damaged() {
  if (ActiveParts() == 0) Clear();
}

void SideColorBigObject::Clear() {
  if (auto* board = board::TileManager::GetInstance()) board->BigClear(this);
}

}  // namespace blocks
