// What one match check reads of the cells, each cell read once per check. The flood and the run
// test ask the same few cells again and again (is it matchable and shown, whose piece stands on
// it, where does that piece stand, what lies beside it, may it still fall); here each cell gets a
// number (its index in the fall picture, or one after them for a cell the picture does not
// hold) and each answer is kept by that number until the next Reset. The answers equal the cells'
// own as long as the check only marks pieces as grouped, which none of them reads. The links
// between the picture's cells outlive a check: a cell's links are made only when its board
// links its cells (which moves the board's shape version on) and are lost only with the cell, so
// they are kept while the board, its shape version and the picture's reading of its shape stay the same.
#pragma once

#include <cstdint>
#include <vector>

#include "blocks/GameBlock.h"
#include "board/FallQueries.h"
#include "board/GameTile.h"
#include "engine/core/Object.h"

namespace blocks {

class MatchCells {
 public:
  static constexpr int kNone = -1;

  // Starts a check on `cells` (refreshed by the caller for `board`, the scene's board or null);
  // every cell counts as shown when `allShown` (the board's set-up).
  void Reset(board::FallQueries& cells, const board::TileManager* board, bool allShown);

  // The cell's number, kNone for null.
  int Of(board::GameTile* cell) {
    if (!cell) return kNone;
    const int i = cells_->Slot(cell);
    return i != board::FallQueries::kNowhere ? i : Extra(cell);
  }
  board::GameTile* Cell(int i) const {
    return static_cast<size_t>(i) < slots_ ? cells_->CellAt(i) : node_[static_cast<size_t>(i)].cell;
  }
  // How many numbers the picture's own cells take (none without a board).
  size_t Slots() const { return slots_; }
  // Matchable and shown.
  bool Open(int i) { return Read(i).open; }
  GameBlock* Piece(int i) { return static_cast<size_t>(i) < slots_ ? cells_->PieceAt(i) : Read(i).piece; }
  // The number of the cell the piece on cell i names as its own (kNone without one).
  int Home(int i) {
    if (!At(i).homeKnown) {
      GameBlock* piece = Piece(i);
      const int home = piece ? Of(piece->GetTile()) : kNone;  // may add a cell: no reference held
      Node& n = At(i);
      n.home = home;
      n.homeKnown = true;
    }
    return At(i).home;
  }
  // The neighbour across one of the four sides, kNone past the edge.
  int Beside(int i, board::EDirection side) {
    if (static_cast<size_t>(i) < slots_)
      if (const int known = links_[static_cast<size_t>(i) * 4 + SideIndex(side)]; known != kUnread) return known;
    return Link(i, side);
  }
  bool FallsOnPath(int i) {
    Node& n = At(i);
    if (n.fallsOnPath == kUnknown) n.fallsOnPath = AskFallsOnPath(i) ? kYes : kNo;
    return n.fallsOnPath == kYes;
  }
  // The fall questions for a block standing on cell i (its own cell; kNone: nowhere).
  bool MaybeFalls(const GameBlock* block, int i) {
    if (i == kNone || !block->Property().moveProperty.Drop) return false;
    const int8_t known = static_cast<size_t>(i) < slots_ ? At(i).maybe : int8_t{kUnknown};
    return known == kUnknown ? AskMaybeFalls(block, i) : known == kYes;
  }
  bool CanFallNow(const GameBlock* block, int i) {
    return i != kNone && block->Property().moveProperty.Drop && FallsOnPath(i);
  }

  // Whether the check may find a run at all. A run is three open cells in a line whose pieces
  // share a colour, the first not about to fall; a board with no such line finds nothing however
  // its pieces are grouped. Said only where every piece stands on the cell that holds it and every
  // link read stays on the picture, as the flood then reads the same cells.
  bool MayHoldRun();
  // The same answer from the lines of three one colour that the last MayHoldRun met, when it
  // found none that could start a run: good for a board whose pieces, their cells and colours
  // and the links stay as they were then, as those make the same lines. Which of them the
  // pieces' motion, the landed marks and the shown window let stand is asked again. The colours
  // that MayHoldRun read stand too, so the clusters can be sorted by them (pieces coming to rest
  // make most runs, and without the sort every piece would seed a flood).
  bool MayHoldRunAmongLines();

  // A flood gathers only pieces of its seed's colour that stand side by side, and a run needs
  // three of them in a line, so a seed whose cluster (such pieces, side by side) holds no such
  // line finds nothing, and no flood from elsewhere reaches it. Sorts the picture's cells into
  // clusters for this check; false, with nothing sorted, unless this check's MayHoldRun (or the
  // one whose lines MayHoldRunAmongLines asked again) read every cell's colour with each piece on
  // its own cell and the links mirrored, so that a flood from the picture's cells keeps to them.
  bool SortClusters();
  // After SortClusters: whether the piece on the picture's cell i may start a run.
  bool InClusterWithLine(int i) const { return withLine_[static_cast<size_t>(i)] != 0; }

 private:
  enum : int8_t { kUnknown, kNo, kYes };
  static constexpr int kUnread = -2;
  // What one check learnt of one cell; a picture's cell whose stamp is not this check's has
  // learnt nothing yet this check.
  struct Node {
    unsigned long long check = 0;
    board::GameTile* cell = nullptr;  // for a cell off the picture
    GameBlock* piece = nullptr;
    int home = kNone;
    bool read = false;
    bool open = false;
    bool homeKnown = false;
    int8_t fallsOnPath = kUnknown;
    int8_t maybe = kUnknown;
  };
  Node& At(int i) {
    Node& n = node_[static_cast<size_t>(i)];
    if (n.check != check_) {
      n = Node{};
      n.check = check_;
    }
    return n;
  }
  Node& Read(int i) {
    Node& n = At(i);
    if (!n.read) ReadCell(n, i);
    return n;
  }
  static size_t SideIndex(board::EDirection side) {
    return side == board::EDirection::UP ? 0 : side == board::EDirection::LEFT ? 1 : side == board::EDirection::RIGHT ? 2 : 3;
  }
  void ReadCell(Node& n, int i);
  int Extra(board::GameTile* cell);
  int Link(int i, board::EDirection side);
  bool AskFallsOnPath(int i) const;
  bool AskMaybeFalls(const GameBlock* block, int i);
  void KeepOrForgetLinks(const board::TileManager* board);

  board::FallQueries* cells_ = nullptr;
  const board::TileManager* scene_ = nullptr;
  bool allShown_ = false;
  size_t slots_ = 0;  // numbers below this are the picture's own
  unsigned long long check_ = 0;  // counts the checks, to stamp what each learnt
  std::vector<Node> node_;
  // The picture's links by number and side, and what they were read for.
  std::vector<int> links_;
  engine::ObjectTable::Id linksBoard_{};
  unsigned long long linksVersion_ = 0;
  const board::FallQueries* linksPicture_ = nullptr;
  unsigned long long linksShapeReads_ = 0;
  size_t linksSlots_ = 0;
  bool linksMirror_ = false;  // every link is known, stays on the picture and has its way back
  // By number: the piece's colour, NONE without one (and past the last number, see MayHoldRun).
  static constexpr uint8_t kNoColour = static_cast<uint8_t>(EColor::NONE);
  std::vector<uint8_t> colour_;
  unsigned long long coloursRead_ = 0;  // the check whose MayHoldRun read colour_ in full
  unsigned long long linesRead_ = 0;    // the check whose MayHoldRun met every line in lines_ (0: none)
  std::vector<int> cluster_;            // by number: a cell of its cluster, its root when it names itself
  std::vector<uint8_t> withLine_;       // by number: its cluster holds a line of three
  // Three cells in a line whose pieces share a colour; with `eitherEnd` either end may be the
  // one that stays put, else `first` must.
  struct Line {
    int first, next, last;
    bool eitherEnd;
  };
  bool Stays(const Line& l) {
    if (l.eitherEnd)
      return Open(l.first) && Open(l.next) && Open(l.last) && (!FallsOnPath(l.first) || !FallsOnPath(l.last));
    return Open(l.first) && !FallsOnPath(l.first) && Open(l.next) && Open(l.last);
  }
  std::vector<Line> lines_;  // met by the last MayHoldRun, in its order
  // With mirrored links: every three cells in a line rightward or downward, kept with the links.
  struct Triple {
    int first, next, last;
  };
  std::vector<Triple> triples_;
  // When every line of triples_ rightward steps by gridStep_[0] and every line downward by
  // gridStep_[1] (both 0 otherwise): by number, bit 0 and bit 1 mark where such lines start.
  int gridStep_[2] = {0, 0};
  std::vector<uint8_t> gridStarts_;
  std::vector<uint8_t> hits_;   // by number: which of its lines is of one colour (MayHoldRun's, with grid steps)
  // With grid steps: fills hits_ from colour_, padded with none to a multiple of 8; its size.
  size_t MarkLineStarts();
  std::vector<int> spread_;
};

}  // namespace blocks
