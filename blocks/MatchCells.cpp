#include "blocks/MatchCells.h"

#include "board/TileManager.h"

namespace blocks {

using board::EDirection;
using board::FallQueries;

void MatchCells::Reset(FallQueries& cells, const board::TileManager* board, bool allShown) {
  cells_ = &cells;
  scene_ = cells.Scene();
  allShown_ = allShown;
  slots_ = cells.Size();
  node_.assign(slots_, Node{});
  for (size_t i = 0; i < slots_; ++i) node_[i].cell = cells.CellAt(static_cast<int>(i));
  KeepOrForgetLinks(board);
}

void MatchCells::KeepOrForgetLinks(const board::TileManager* board) {
  const engine::ObjectTable::Id boardId = board ? board->InstanceId() : engine::ObjectTable::Id{};
  const unsigned long long version = board ? board->ShapeVersion() : 0;
  bool same = board && boardId == linksBoard_ && version == linksVersion_ && linksCells_.size() == slots_;
  for (size_t i = 0; same && i < slots_; ++i)
    same = (node_[i].cell ? node_[i].cell->InstanceId() : engine::ObjectTable::Id{}) == linksCells_[i];
  if (same) return;
  linksBoard_ = boardId;
  linksVersion_ = version;
  linksCells_.resize(slots_);
  for (size_t i = 0; i < slots_; ++i)
    linksCells_[i] = node_[i].cell ? node_[i].cell->InstanceId() : engine::ObjectTable::Id{};
  links_.assign(slots_ * 4, kUnread);
}

int MatchCells::Extra(board::GameTile* cell) {
  for (size_t i = slots_; i < node_.size(); ++i)
    if (node_[i].cell == cell) return static_cast<int>(i);
  node_.emplace_back();
  node_.back().cell = cell;
  return static_cast<int>(node_.size() - 1);
}

void MatchCells::ReadCell(Node& n, int i) {
  n.read = true;
  // A picture's cell that died since the last refresh reads as a gap, as the board would.
  if (!n.cell) return;
  const bool shown = allShown_ || !scene_ || scene_->IsPreViewTile(n.cell);
  n.open = shown && cells_->PopAble(n.cell);
  n.piece = static_cast<size_t>(i) < slots_ ? cells_->PieceAt(i) : cells_->Piece(n.cell);
}

int MatchCells::Link(int i, EDirection side) {
  board::GameTile* cell = node_[static_cast<size_t>(i)].cell;
  const int n = cell ? Of(cell->GetConnectTileOrNull(side)) : kNone;  // may add a cell
  // A cell off the picture keeps its number for one check only, so a link to it is not kept.
  if (static_cast<size_t>(i) < slots_ && (n == kNone || static_cast<size_t>(n) < slots_))
    links_[static_cast<size_t>(i) * 4 + SideIndex(side)] = n;
  return n;
}

bool MatchCells::AskFallsOnPath(int i) const {
  board::GameTile* cell = node_[static_cast<size_t>(i)].cell;
  if (!cell) return false;
  return static_cast<size_t>(i) < slots_ ? cells_->FallsOnPathAt(i) : cells_->FallsOnPath(cell);
}

bool MatchCells::AskMaybeFalls(const GameBlock* block, int i) {
  board::GameTile* cell = node_[static_cast<size_t>(i)].cell;
  const bool answer = cells_->MaybeFalls(block, cell);
  // Off the picture the block itself answers, and its answer is its own.
  if (static_cast<size_t>(i) < slots_) node_[static_cast<size_t>(i)].maybe = answer ? kYes : kNo;
  return answer;
}

}  // namespace blocks
