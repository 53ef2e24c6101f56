// Tablets are collected once no tablet floor lies on their cells; gears turn their ring of eight
// cells one step per move, carrying the piece and the cover of each ring cell.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/Gear.h"
#include "engine/anim/Animator.h"
#include "blocks/Tablet.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/render/SpriteRenderer.h"

namespace blocks {

int Tablet::SizeClass(int area) {
  switch (area) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 6: return 3;
    case 9: return 4;
    default: return area;
  }
}

// Looks at the tablet floors on the board and returns at the first one inside this tablet's
// rectangle, so Clear runs only when none is found. The bounds are half-open: with leftTop.x 2 and
// width 2, columns 2 and 3 count and column 4 does not.
void Tablet::Check() {
  if (cleared) return;
  auto* bm = BlockManager::GetInstance();
  if (!bm) return;
  for (GameBlock* floor : bm->GetBlocksToUseID(EID::TABLET_FLOOR)) {
    const board::GameTile* cell = floor->GetTile();
    if (!cell) continue;
    const board::CellPos p = cell->Matrix();
    if (p.x >= leftTop.x && p.x < leftTop.x + width && p.y >= leftTop.y && p.y < leftTop.y + height) return;
  }
  Clear();
}

void Tablet::Clear() {
  if (cleared) return;
  // Set before the calls below, so a Check or Clear that arrives while they run returns at once
  // and the mission is collected a single time.
  cleared = true;
  auto* board = board::TileManager::GetInstance();
  if (board) board->TabletClear(this);
  // The report needs this object's position and size, so it goes out before BigClear gets the
  // tablet. A 2 by 3 tablet has area 6 and reports size class 3.
  if (auto* stage = board::StageManager::GetInstance())
    stage->CollectMission(EID::TABLET, EColor::NONE, transform().position(), SizeClass(width * height));
  if (board) board->BigClear(this);
}

void Gear::ApplyGear() {
  GameBlock* c = core.Get();
  if (!c) return;
  c->SetAnimBool("Clockwise", clockwise);
  // The core shows the way the ring will turn next.
  if (auto* r = c->blockRenderer.Get()) r->SetSprite(clockwise ? "gear.core.CW" : "gear.core.CCW");
}

void Gear::ChangeDirection() {
  clockwise = !clockwise;
  ApplyGear();
}

void Gear::Moving() {
  auto* board = board::TileManager::GetInstance();
  if (!board || tiles.empty()) return;
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(clockwise ? "TurnR" : "TurnL");
  std::vector<board::GameTile*> ring;
  for (const auto& p : tiles) ring.push_back(board->GetTileOrNull(p));
  // The ring lists its cells clockwise on screen; a counter-clockwise turn walks it backwards.
  if (!clockwise) std::reverse(ring.begin(), ring.end());
  // The turn is a hand-over: the first cell is emptied, then each later cell gives up its own pair
  // before it receives the carried one. With a ring A, B, C, the blocks of A go to B, those of B
  // to C and those of C to A.
  board::GameTile* first = ring.front();
  GameBlock* carriedNormal = first ? first->NormalBlock() : nullptr;
  GameBlock* carriedTop = first ? first->GetTopBlockOrNull() : nullptr;
  // When both lookups yield the same block, it travels as the normal piece alone; otherwise it
  // would be placed twice.
  if (carriedTop == carriedNormal) carriedTop = nullptr;
  if (first) {
    if (carriedNormal) first->RemoveBlock(carriedNormal);
    if (carriedTop) first->RemoveBlock(carriedTop);
  }
  for (size_t i = 1; i <= ring.size(); ++i) {
    board::GameTile* cell = ring[i % ring.size()];
    if (!cell) continue;
    // The last step comes back to the first cell, which was emptied before the loop. Nothing is
    // lifted there, as no later step would set it down again.
    GameBlock* ownNormal = i == ring.size() ? nullptr : cell->NormalBlock();
    GameBlock* ownTop = i == ring.size() ? nullptr : cell->GetTopBlockOrNull();
    if (ownTop == ownNormal) ownTop = nullptr;
    if (ownNormal) cell->RemoveBlock(ownNormal);
    if (ownTop) cell->RemoveBlock(ownTop);
    if (carriedNormal) {
      carriedNormal->ForgetTile();
      if (!carriedNormal->Drop(cell)) {
        carriedNormal->SetTile(cell);
        if (!cell->HasBlock(carriedNormal)) cell->AddBlock(carriedNormal);
        carriedNormal->SetPosition(cell);
      }
    }
    if (carriedTop) {
      carriedTop->ForgetTile();
      if (!carriedTop->Move(cell)) {
        carriedTop->SetTile(cell);
        if (!cell->HasBlock(carriedTop)) cell->AddBlock(carriedTop);
      }
    }
    carriedNormal = ownNormal;
    carriedTop = ownTop;
  }
}

}  // namespace blocks
