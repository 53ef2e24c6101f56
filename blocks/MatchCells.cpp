#include "blocks/MatchCells.h"

#include "board/TileManager.h"

namespace blocks {

using board::EDirection;
using board::FallQueries;

void MatchCells::Reset(FallQueries& cells, bool allShown) {
  cells_ = &cells;
  scene_ = cells.Scene();
  allShown_ = allShown;
  slots_ = cells.Size();
  node_.assign(slots_, Node{});
  for (size_t i = 0; i < slots_; ++i) node_[i].cell = cells.CellAt(static_cast<int>(i));
}

int MatchCells::Extra(board::GameTile* cell) {
  for (size_t i = slots_; i < node_.size(); ++i)
    if (node_[i].cell == cell) return static_cast<int>(i);
  node_.emplace_back();
  node_.back().cell = cell;
  return static_cast<int>(node_.size() - 1);
}

void MatchCells::ReadCell(Node& n) {
  n.read = true;
  // A picture's cell that died since the last refresh reads as a gap, as the board would.
  if (!n.cell) return;
  const bool shown = allShown_ || !scene_ || scene_->IsPreViewTile(n.cell);
  n.open = shown && cells_->PopAble(n.cell);
  n.piece = cells_->Piece(n.cell);
}

int MatchCells::Beside(int i, EDirection side) {
  const size_t s = side == EDirection::UP ? 0 : side == EDirection::LEFT ? 1 : side == EDirection::RIGHT ? 2 : 3;
  if (node_[static_cast<size_t>(i)].beside[s] == kUnread) {
    board::GameTile* cell = node_[static_cast<size_t>(i)].cell;
    const int n = cell ? Of(cell->GetConnectTileOrNull(side)) : kNone;  // may add a cell
    node_[static_cast<size_t>(i)].beside[s] = n;
  }
  return node_[static_cast<size_t>(i)].beside[s];
}

bool MatchCells::AskFallsOnPath(int i) const {
  board::GameTile* cell = node_[static_cast<size_t>(i)].cell;
  if (!cell) return false;
  return static_cast<size_t>(i) < slots_ ? cells_->FallsOnPathAt(i) : cells_->FallsOnPath(cell);
}

bool MatchCells::MaybeFalls(const GameBlock* block, int i) {
  if (i == kNone || !block->Property().moveProperty.Drop) return false;
  board::GameTile* cell = node_[static_cast<size_t>(i)].cell;
  // Off the picture the block itself answers, and its answer is its own.
  if (static_cast<size_t>(i) >= slots_) return cells_->MaybeFalls(block, cell);
  Node& n = node_[static_cast<size_t>(i)];
  if (n.maybe == kUnknown) n.maybe = cells_->MaybeFalls(block, cell) ? kYes : kNo;
  return n.maybe == kYes;
}

}  // namespace blocks
