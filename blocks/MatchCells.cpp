#include "blocks/MatchCells.h"

#include <algorithm>

#include "board/TileManager.h"

namespace blocks {

using board::EDirection;
using board::FallQueries;

void MatchCells::Reset(FallQueries& cells, const board::TileManager* board, bool allShown) {
  cells_ = &cells;
  scene_ = cells.Scene();
  allShown_ = allShown;
  slots_ = cells.Size();
  ++check_;
  node_.resize(slots_);  // the cells off the picture are numbered afresh
  KeepOrForgetLinks(board);
}

static constexpr EDirection kBySide[4] = {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN};

void MatchCells::KeepOrForgetLinks(const board::TileManager* board) {
  const engine::ObjectTable::Id boardId = board ? board->InstanceId() : engine::ObjectTable::Id{};
  const unsigned long long version = board ? board->ShapeVersion() : 0;
  // A picture that has not read its shape again since holds the same live cells: one that died
  // would have made it read the shape again.
  const bool same = board && boardId == linksBoard_ && version == linksVersion_ && cells_ == linksPicture_ &&
                    cells_->ShapeReads() == linksShapeReads_ && linksSlots_ == slots_;
  if (same) return;
  linksBoard_ = boardId;
  linksVersion_ = version;
  linksPicture_ = cells_;
  linksShapeReads_ = cells_->ShapeReads();
  linksSlots_ = slots_;
  links_.assign(slots_ * 4, kUnread);
  for (size_t i = 0; i < slots_; ++i)
    for (size_t side = 0; side < 4; ++side) Link(static_cast<int>(i), kBySide[side]);
  // Each link read back across the opposite side (3 - side in this order) leads home.
  linksMirror_ = true;
  for (size_t i = 0; i < slots_ * 4 && linksMirror_; ++i) {
    const int n = links_[i];
    linksMirror_ = n != kUnread && (n == kNone || links_[static_cast<size_t>(n) * 4 + 3 - i % 4] == static_cast<int>(i / 4));
  }
  // The lines of three cells read rightward or downward, in the order MayHoldRun meets them.
  triples_.clear();
  if (!linksMirror_) return;
  for (size_t i = 0; i < slots_; ++i)
    for (size_t side = 2; side < 4; ++side) {
      const int next = links_[i * 4 + side];
      if (next == kNone) continue;
      const int last = links_[static_cast<size_t>(next) * 4 + side];
      if (last != kNone) triples_.push_back({static_cast<int>(i), next, last});
    }
}

int MatchCells::Extra(board::GameTile* cell) {
  for (size_t i = slots_; i < node_.size(); ++i)
    if (node_[i].cell == cell) return static_cast<int>(i);
  node_.emplace_back();
  node_.back().check = check_;
  node_.back().cell = cell;
  return static_cast<int>(node_.size() - 1);
}

void MatchCells::ReadCell(Node& n, int i) {
  n.read = true;
  board::GameTile* cell = Cell(i);
  // A picture's cell that died since the last refresh reads as a gap, as the board would.
  if (!cell) return;
  const bool shown = allShown_ || !scene_ || scene_->IsPreViewTile(cell);
  n.open = shown && cells_->PopAble(cell);
  if (static_cast<size_t>(i) >= slots_) n.piece = cells_->Piece(cell);
}

int MatchCells::Link(int i, EDirection side) {
  board::GameTile* cell = Cell(i);
  const int n = cell ? Of(cell->GetConnectTileOrNull(side)) : kNone;  // may add a cell
  // A cell off the picture keeps its number for one check only, so a link to it is not kept.
  if (static_cast<size_t>(i) < slots_ && (n == kNone || static_cast<size_t>(n) < slots_))
    links_[static_cast<size_t>(i) * 4 + SideIndex(side)] = n;
  return n;
}

bool MatchCells::AskFallsOnPath(int i) const {
  board::GameTile* cell = Cell(i);
  if (!cell) return false;
  return static_cast<size_t>(i) < slots_ ? cells_->FallsOnPathAt(i) : cells_->FallsOnPath(cell);
}

bool MatchCells::AskMaybeFalls(const GameBlock* block, int i) {
  const bool answer = cells_->MaybeFalls(block, Cell(i));
  // Off the picture the block itself answers, and its answer is its own.
  if (static_cast<size_t>(i) < slots_) At(i).maybe = answer ? kYes : kNo;
  return answer;
}

bool MatchCells::MayHoldRun() {
  lines_.clear();
  if (slots_ == 0) return true;
  colour_.resize(slots_);
  for (size_t i = 0; i < slots_; ++i) {
    const GameBlock* piece = cells_->PieceAt(static_cast<int>(i));
    // GetTile() == cell, without resolving the handle: the cell is alive and holds the piece.
    if (piece) {
      const board::GameTile* cell = cells_->CellAt(static_cast<int>(i));
      if (!piece->tile_.Refers(cell) || cell->IsDestroyPending()) return true;
    }
    colour_[i] = piece ? piece->Color() : EColor::NONE;
  }
  coloursRead_ = check_;
  // The links as Beside reads them, by number and side in SideIndex order.
  auto link = [this](size_t i, size_t side) {
    const int known = links_[i * 4 + side];
    return known != kUnread ? known : Link(static_cast<int>(i), kBySide[side]);
  };
  if (linksMirror_) {
    // Every line read leftward or upward is the same line read from its other end rightward or
    // downward: two sides suffice, with either end of the line as the one that must stay put.
    // Lines of one colour are rare, so the test is made without a branch per cell.
    for (const Triple& t : triples_) {
      const EColor colour = colour_[static_cast<size_t>(t.first)];
      const bool same = (colour != EColor::NONE) & (colour_[static_cast<size_t>(t.next)] == colour) &
                        (colour_[static_cast<size_t>(t.last)] == colour);
      if (!same) continue;
      const Line line{t.first, t.next, t.last, true};
      lines_.push_back(line);
      if (Stays(line)) return true;
    }
    return false;
  }
  for (size_t i = 0; i < slots_; ++i) {
    const EColor colour = colour_[i];
    if (colour == EColor::NONE) continue;
    for (size_t side = 0; side < 4; ++side) {
      const int next = link(i, side);
      if (next == kNone) continue;
      if (static_cast<size_t>(next) >= slots_) return true;
      if (colour_[static_cast<size_t>(next)] != colour) continue;
      const int last = link(static_cast<size_t>(next), side);
      if (last == kNone) continue;
      if (static_cast<size_t>(last) >= slots_) return true;
      if (colour_[static_cast<size_t>(last)] != colour) continue;
      const Line line{static_cast<int>(i), next, last, false};
      lines_.push_back(line);
      if (Stays(line)) return true;
    }
  }
  return false;
}

bool MatchCells::SortClusters() {
  if (coloursRead_ != check_ || !linksMirror_ || slots_ == 0) return false;
  cluster_.resize(slots_);
  for (size_t i = 0; i < slots_; ++i) cluster_[i] = static_cast<int>(i);
  auto root = [this](int i) {
    while (cluster_[static_cast<size_t>(i)] != i) {
      const int up = cluster_[static_cast<size_t>(cluster_[static_cast<size_t>(i)])];
      cluster_[static_cast<size_t>(i)] = up;
      i = up;
    }
    return i;
  };
  // With mirrored links, joining each cell to its right and lower neighbours joins every side.
  withLine_.assign(slots_, 0);
  for (size_t i = 0; i < slots_; ++i) {
    const EColor colour = colour_[i];
    if (colour == EColor::NONE) continue;
    for (size_t side = 2; side < 4; ++side) {
      const int next = links_[i * 4 + side];
      if (next == kNone || colour_[static_cast<size_t>(next)] != colour) continue;
      const int a = root(static_cast<int>(i)), b = root(next);
      if (a != b) cluster_[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
      const int last = links_[static_cast<size_t>(next) * 4 + side];
      if (last != kNone && colour_[static_cast<size_t>(last)] == colour) withLine_[i] = 1;
    }
  }
  // The line marks stand on their first cells: carried to the roots, then back to every cell.
  for (size_t i = 0; i < slots_; ++i)
    if (withLine_[i]) withLine_[static_cast<size_t>(root(static_cast<int>(i)))] = 1;
  for (size_t i = 0; i < slots_; ++i) withLine_[i] = withLine_[static_cast<size_t>(root(static_cast<int>(i)))];
  return true;
}

bool MatchCells::MayHoldRunAmongLines() {
  for (const Line& line : lines_)
    if (Stays(line)) return true;
  return false;
}

}  // namespace blocks
