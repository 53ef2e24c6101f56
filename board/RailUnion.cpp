/*
 * Links loose rail pieces into one conveyor and carries the blocks on it one cell forward per
 * call. ConnectRail has to run before Moving, which relies on the neighbour links, the order of
 * the pieces and isCircle that it sets.
 */
#include "board/RailUnion.h"

#include <algorithm>

#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

namespace board {

void RailUnion::ConnectRail() {
  for (Rail* p : rails) {
    p->preRail = nullptr;
    p->nextRail = nullptr;
  }
  for (Rail* p : rails) {
    // A piece without sides gets no links of its own, and so can be taken as the start below.
    if (p->preDirection == EDirection::NONE) continue;
    const CellPos preCell = p->Matrix() + OffsetOf(p->preDirection);
    const CellPos nextCell = p->Matrix() + OffsetOf(p->nextDirection);
    for (Rail* o : rails) {
      if (o->Matrix() == preCell) p->preRail = o;
      if (o->Matrix() == nextCell) p->nextRail = o;
    }
  }
  // A piece with no predecessor makes the conveyor open; if there are several, the last in the
  // list becomes the start.
  Rail* start = nullptr;
  for (Rail* p : rails)
    if (!p->preRail) start = p;
  if (start) isCircle = false;
  if (isCircle) {
    // Moving follows nextRail, so in a loop this order only settles which piece comes first and
    // gives the power: of (1,1), (2,1), (2,2) and (1,2) it is (2,1).
    std::stable_sort(rails.begin(), rails.end(), [](Rail* a, Rail* b) {
      if (a->Matrix().x != b->Matrix().x) return a->Matrix().x > b->Matrix().x;
      return a->Matrix().y < b->Matrix().y;
    });
  } else {
    // Pieces that cannot be reached from the start drop out of the list.
    std::vector<Rail*> chain;
    // A chain that runs back into itself stops at the first piece it meets again.
    for (Rail* r = start; r && std::find(chain.begin(), chain.end(), r) == chain.end(); r = r->nextRail)
      chain.push_back(r);
    rails = chain;
  }
  if (!rails.empty()) power = rails.front()->railOnMatrix.power;
}

// With a, b and c on the open rail A, B, C: a is lifted first, b is lifted before a enters B, c
// before b enters C, and c returns to A, which is already empty.
void RailUnion::Moving() {
  if (rails.empty()) return;
  Rail* start = rails.front();
  GameTile* startCell = start->tile.Get();
  if (!startCell) return;
  blocks::GameBlock* carriedNormal = startCell->NormalBlock();
  blocks::GameBlock* carriedTop = startCell->GetTopBlockOrNull();
  if (carriedNormal) startCell->RemoveBlock(carriedNormal);
  if (carriedTop) startCell->RemoveBlock(carriedTop);
  Rail* r = start;
  for (size_t step = 0; step < rails.size() && r; ++step) {
    const bool wrap = !r->nextRail || (isCircle ? false : step + 1 == rails.size());
    Rail* nextPiece = wrap ? start : r->nextRail;
    GameTile* target = nextPiece->tile.Get();
    if (!target) break;
    blocks::GameBlock* ownNormal = nextPiece == start ? nullptr : target->NormalBlock();
    blocks::GameBlock* ownTop = nextPiece == start ? nullptr : target->GetTopBlockOrNull();
    if (ownNormal) target->RemoveBlock(ownNormal);
    if (ownTop) target->RemoveBlock(ownTop);
    const EDirection d = r->nextDirection;
    if (carriedNormal) {
      carriedNormal->ForgetTile();
      bool moved = false;
      if (wrap && !isCircle) moved = carriedNormal->EnterTunnel(target, d, d);
      else moved = carriedNormal->Drop(target);
      // If the motion is refused, the block is put into the cell directly, so that it does not end
      // up without one.
      if (!moved) {
        carriedNormal->SetTile(target);
        if (!target->HasBlock(carriedNormal)) target->AddBlock(carriedNormal);
        carriedNormal->SetPosition(target);
      }
    }
    if (carriedTop) {
      carriedTop->ForgetTile();
      if (!carriedTop->Move(target)) {
        carriedTop->SetTile(target);
        if (!target->HasBlock(carriedTop)) target->AddBlock(carriedTop);
        carriedTop->SetPosition(target);
      }
    }
    carriedNormal = ownNormal;
    carriedTop = ownTop;
    r = nextPiece == start ? nullptr : nextPiece;
  }
}

}  // namespace board
