#include "blocks/MatchCells.h"

#include <algorithm>
#include <cassert>
#include <cstring>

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
  // Colours and lines read over other links say nothing of these.
  coloursRead_ = 0;
  linesRead_ = 0;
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
  gridStep_[0] = gridStep_[1] = 0;
  if (!linksMirror_) return;
  // On most boards each line rightward steps its numbers by one fixed amount and each line
  // downward by another: then MayHoldRun tests every cell at once from plain offsets.
  bool grid = true;
  gridStarts_.assign(slots_, 0);
  for (size_t i = 0; i < slots_; ++i)
    for (size_t side = 2; side < 4; ++side) {
      const int next = links_[i * 4 + side];
      if (next == kNone) continue;
      const int last = links_[static_cast<size_t>(next) * 4 + side];
      if (last == kNone) continue;
      triples_.push_back({static_cast<int>(i), next, last});
      const int step = next - static_cast<int>(i);
      int& known = gridStep_[side - 2];
      grid = grid && step > 0 && last - next == step && (known == 0 || known == step);
      known = step;
      gridStarts_[i] |= static_cast<uint8_t>(1u << (side - 2));
    }
  if (!grid) gridStep_[0] = gridStep_[1] = 0;
  // A line never met has no step: any will do, the cells' marks say it starts nowhere.
  else
    for (int& step : gridStep_)
      if (step == 0) step = 1;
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
  linesRead_ = 0;
  if (slots_ == 0) return true;
  const bool grid = linksMirror_ && gridStep_[0] > 0;
  // The last cell's line reaches two steps past it: those read as colourless.
  const size_t reach = slots_ + (grid ? 2 * static_cast<size_t>(std::max(gridStep_[0], gridStep_[1])) : 0);
  colour_.resize(reach);
  std::fill(colour_.begin() + static_cast<std::ptrdiff_t>(slots_), colour_.end(), kNoColour);
  for (size_t i = 0; i < slots_; ++i) {
    const GameBlock* piece = cells_->PieceAt(static_cast<int>(i));
    // GetTile() == cell, without resolving the handle: the cell is alive and holds the piece.
    if (piece) {
      const board::GameTile* cell = cells_->CellAt(static_cast<int>(i));
      if (!piece->tile_.Refers(cell) || cell->IsDestroyPending()) return true;
    }
    colour_[i] = static_cast<uint8_t>(piece ? piece->Color() : EColor::NONE);
  }
  coloursRead_ = check_;
  if (grid) {
    // Lines of one colour are rare: every cell is tested at once, then the few marked are met in
    // the order of triples_.
    const size_t padded = MarkLineStarts();
    const uint8_t* hit = hits_.data();
    const size_t right = static_cast<size_t>(gridStep_[0]), down = static_cast<size_t>(gridStep_[1]);
    for (size_t block = 0; block < padded; block += 8) {
      uint64_t eight;
      std::memcpy(&eight, hit + block, sizeof eight);
      if (eight == 0) continue;
      for (size_t i = block; i < block + 8; ++i)
        for (unsigned side = 0; side < 2; ++side) {
          if (!(hit[i] & (1u << side))) continue;
          const size_t step = side == 0 ? right : down;
          const Line line{static_cast<int>(i), static_cast<int>(i + step), static_cast<int>(i + 2 * step), true};
          lines_.push_back(line);
          if (Stays(line)) return true;
        }
    }
    linesRead_ = check_;
    return false;
  }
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
      const uint8_t colour = colour_[static_cast<size_t>(t.first)];
      const bool same = (colour != kNoColour) & (colour_[static_cast<size_t>(t.next)] == colour) &
                        (colour_[static_cast<size_t>(t.last)] == colour);
      if (!same) continue;
      const Line line{t.first, t.next, t.last, true};
      lines_.push_back(line);
      if (Stays(line)) return true;
    }
    linesRead_ = check_;
    return false;
  }
  for (size_t i = 0; i < slots_; ++i) {
    const uint8_t colour = colour_[i];
    if (colour == kNoColour) continue;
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
  linesRead_ = check_;
  return false;
}

size_t MatchCells::MarkLineStarts() {
  const uint8_t* __restrict c = colour_.data();
  const uint8_t* __restrict starts = gridStarts_.data();
  const size_t right = static_cast<size_t>(gridStep_[0]), down = static_cast<size_t>(gridStep_[1]);
  const size_t n = slots_, padded = (n + 7) / 8 * 8;  // the byte stores below could alias slots_
  hits_.resize(padded);
  uint8_t* __restrict hit = hits_.data();
  for (size_t i = n; i < padded; ++i) hit[i] = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t own = c[i];
    const unsigned alongRight = (own == c[i + right]) & (own == c[i + 2 * right]);
    const unsigned alongDown = (own == c[i + down]) & (own == c[i + 2 * down]);
    hit[i] = static_cast<uint8_t>(starts[i] & ((own != kNoColour) * (alongRight | (alongDown << 1))));
  }
  return padded;
}

bool MatchCells::SortClusters() {
  if (coloursRead_ != check_ || !linksMirror_ || slots_ == 0) return false;
  if (gridStep_[0] > 0) {
    // Lines of one colour are few: their clusters are found by spreading from them over pieces of
    // their colour, which marks exactly the cells the joining below would.
    // The colours are those this check's MayHoldRun (or the one whose lines MayHoldRunAmongLines
    // asked again) read over these same links, and with grid steps it marked the line starts
    // from them: the marks stand.
    assert(hits_.size() == (slots_ + 7) / 8 * 8);
    const size_t padded = hits_.size();
    withLine_.assign(slots_, 0);
    spread_.clear();
    auto reach = [this](size_t i) {
      if (withLine_[i]) return;
      withLine_[i] = 1;
      spread_.push_back(static_cast<int>(i));
    };
    for (size_t block = 0; block < padded; block += 8) {
      uint64_t eight;
      std::memcpy(&eight, hits_.data() + block, sizeof eight);
      if (eight == 0) continue;
      for (size_t i = block; i < block + 8; ++i)
        if (hits_[i]) reach(i);
    }
    while (!spread_.empty()) {
      const size_t i = static_cast<size_t>(spread_.back());
      spread_.pop_back();
      for (size_t side = 0; side < 4; ++side) {
        const int next = links_[i * 4 + side];
        if (next != kNone && colour_[static_cast<size_t>(next)] == colour_[i]) reach(static_cast<size_t>(next));
      }
    }
    return true;
  }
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
    const uint8_t colour = colour_[i];
    if (colour == kNoColour) continue;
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
  // The colours the lines were met over still stand, so this check may sort its clusters by them.
  if (linesRead_ != 0 && coloursRead_ == linesRead_) coloursRead_ = linesRead_ = check_;
  for (const Line& line : lines_)
    if (Stays(line)) return true;
  return false;
}

}  // namespace blocks
