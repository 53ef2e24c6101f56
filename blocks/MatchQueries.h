// The few cell and piece questions that match finding, the shape classifier and the hint search
// all ask in the same words: is a cell in the shown window, can a piece fall right now, is a
// piece one of a list. Kept in one place so the three read the board alike.
#pragma once

#include <algorithm>
#include <vector>

#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

namespace blocks::match {

constexpr board::EDirection kSides[4] = {board::EDirection::UP, board::EDirection::LEFT, board::EDirection::RIGHT,
                                         board::EDirection::DOWN};

// Without a board every cell counts as shown (tests of single pieces).
inline bool InWindow(const board::GameTile* cell) {
  if (!cell) return false;
  auto* board = board::TileManager::GetInstance();
  return !board || board->IsPreViewTile(cell);
}

// The piece may move down now: its own rule allows it and its cell can release it that way.
inline bool CanFallNow(const GameBlock* block) {
  if (!block || !block->IsDropAble()) return false;
  const board::GameTile* cell = block->GetTile();
  return cell && cell->IsDropAble(cell->DropDirection());
}

inline bool Contains(const std::vector<GameBlock*>& list, const GameBlock* block) {
  return block && std::find(list.begin(), list.end(), block) != list.end();
}

}  // namespace blocks::match
