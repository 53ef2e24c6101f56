// Two swapped specials (or a colour bomb and any piece) combine instead of matching: the pairing
// of the swap, firing it from the right cell, and the jam rules that go with combinations.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/EItem.h"
#include "board/GameTile.h"

namespace blocks {

using board::GameTile;

namespace {

bool IsPieceId(EID id) {
  const int v = static_cast<int>(id);
  return v >= 0 && v <= 6;
}

bool IsRainbowWithPiece(ECombine c) {
  return c == ECombine::RAINBOW_NORMAL || c == ECombine::RAINBOW_DIRECTION || c == ECombine::RAINBOW_RHOMBUS ||
         c == ECombine::RAINBOW_X;
}

}  // namespace

bool BlockManager::IsJamHater(EID id) {
  switch (id) {
    case EID::BOX:
    case EID::OAK:
    case EID::ICE:
    case EID::BOX_COLOR:
    case EID::GLASS_COLOR:
    case EID::LAVA:
    case EID::JAIL:
    case EID::BANDAGE:
    case EID::GIFTBOX:
    case EID::CHAMELEON:
    case EID::SHIELD:
    case EID::CLAM:
    case EID::CONNECTION:
    case EID::METAL_OAK:
      return true;
    default:
      return false;
  }
}

bool BlockManager::IsCombineBlocks() {
  GameBlock* first = firstBlock_.Get();
  GameBlock* second = secondBlock_.Get();
  if (!first || !second) return false;
  if (!IsPieceId(first->ID()) || !IsPieceId(second->ID())) return false;
  auto it = combines_.find(PairKey(ItemOf(first->ID()), ItemOf(second->ID())));
  if (it == combines_.end()) return false;
  combine = it->second;
  return true;
}

std::vector<GameTile*> BlockManager::GetCombineTiles() const {
  GameBlock* first = firstBlock_.Get();
  GameBlock* second = secondBlock_.Get();
  if (!first || !second || !first->GetTile() || !second->GetTile()) return {};
  return {first->GetTile(), second->GetTile()};
}

void BlockManager::MoneyItemJamApply(GameTile* tile) {
  if (tile && tile->IsFreeJam()) hasJamInCombine = true;
}

void BlockManager::ActiveCombine() {
  GameBlock* first = firstBlock_.Get();
  GameBlock* second = secondBlock_.Get();
  if (!first || !second) {
    hasJamInCombine = false;
    return;
  }
  first->IsCombine = true;
  second->IsCombine = true;
  GameTile* firstCell = first->GetTile();
  GameTile* secondCell = second->GetTile();
  if ((firstCell && firstCell->IsFreeJam()) || (secondCell && secondCell->IsFreeJam())) {
    hasJamInCombine = true;
    if (firstCell) firstCell->RegisterJamPop();
    if (secondCell) secondCell->RegisterJamPop();
  }
  if (IsRainbowWithPiece(combine)) {
    GameBlock* bomb = first->ID() == EID::COLOR_BOMB ? first : second;
    GameBlock* partner = bomb == first ? second : first;
    // Both stay: the bomb leaves at the end of its lightning, the partner is one of its targets.
    if (GameTile* cell = bomb->GetTile()) cell->RegisterCombinePop(combine, partner->Color());
  } else {
    const EColor color = firstCell && firstCell->NormalBlock() ? firstCell->NormalBlock()->Color() : first->Color();
    if (firstCell) firstCell->RemoveBlock(first);
    if (secondCell) secondCell->RemoveBlock(second);
    // The pieces still know their cells until Clear, so the double-rainbow halves find them.
    if (firstCell) firstCell->RegisterCombinePop(combine, color);
    // Not popped: no score, no mission, no side pops.
    first->Clear();
    second->Clear();
  }
  hasJamInCombine = false;
}

}  // namespace blocks
