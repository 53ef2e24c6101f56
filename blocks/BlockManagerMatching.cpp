// Match finding and popping: the flood search that gathers same-coloured pieces into groups, the
// straight-run test that accepts a group, the pop that resolves accepted groups through the shape
// classifier, and the set-up recolouring that takes ready matches off a fresh board.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/ItemBlockList.h"
#include "blocks/MatchCells.h"
#include "blocks/MatchQueries.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"

namespace blocks {

using board::EDirection;
using board::GameTile;
using match::kSides;

namespace {

// Handles whose block is gone are dropped and the order is kept, so the result can be shorter than
// the list. Pop compares the two sizes to tell that a member was lost.
std::vector<GameBlock*> Live(const std::vector<engine::Handle<GameBlock>>& list) {
  std::vector<GameBlock*> out;
  out.reserve(list.size());
  for (const auto& h : list)
    if (GameBlock* b = h.Get()) out.push_back(b);
  return out;
}

}  // namespace

// Returns true when the flood accepts at least one group, including one popList_ already holds.
// Accepted groups are appended behind what the list had before. After a true result the pieces
// keep their match marks until ClearPopCondition takes them off.
bool BlockManager::PopCheck(bool isFirstSetting) {
  // The check only marks pieces as grouped, which no fall question reads: one reading serves.
  const board::TileManager* board = board::TileManager::GetInstance();
  board::FallQueries& fall = Picture();
  fall.Refresh(board);
  MatchCells& cells = matchCells_;
  cells.Reset(fall, board, isFirstSetting);
  // A board whose pieces, cells, colours and links are as a check that found no run left them
  // holds the same lines of three: only whether each may start a run is asked again.
  const bool keep = board && fall.Scene() == board && fall.Size() > 0;
  bool mayHold = false;
  // One differing field in the kept state is enough to force the full question in the other
  // branch.
  if (keep && noRunAt_ && *noRunAt_ == NoRunNow(*board, fall)) {
    mayHold = cells.MayHoldRunAmongLines();
  } else {
    mayHold = cells.MayHoldRun();
    // Only a negative answer is remembered. A board that may hold a run drops the kept state, so
    // the next check cannot take the shortcut on it.
    if (keep && !mayHold) noRunAt_ = NoRunNow(*board, fall);
    else noRunAt_.reset();
  }
  if (!mayHold) return false;
  // A seed off the picture may flood into it, where clusters passed over would be unmarked: then
  // the flood runs again over every seed.
  const size_t listedBefore = popList_.size();
  bool found = false;
  // At most two passes run: kLeftPicture is returned only while sieving, and the second pass does
  // not sieve.
  for (bool sieve = cells.SortClusters();; sieve = false) {
    const FloodEnd end = Flood(cells, sieve);
    if (end != FloodEnd::kLeftPicture) {
      found = end == FloodEnd::kFound;
      break;
    }
    // The abandoned pass has to be undone in full. A mark left behind would keep its piece from
    // seeding or joining a group in the second pass, and a group left in popList_ would rest on a
    // partial search.
    for (GameBlock* b : marked_) b->IsMatchMark = false;
    popList_.resize(listedBefore);
  }
  // A check that finds nothing leaves the pieces as it found them, as the shortcut above does.
  if (!found)
    for (GameBlock* b : marked_) b->IsMatchMark = false;
  return found;
}

// Each unmarked seed grows a breadth-first group of its colour. group and at run in parallel:
// at[i] is the cell from which group[i] is flooded onward. Marking a piece as it joins keeps it
// out of every later group of this pass, so a colour patch is searched once.
BlockManager::FloodEnd BlockManager::Flood(MatchCells& cells, bool sieve) {
  bool found = false;
  marked_.clear();
  std::vector<GameBlock*>& group = floodGroup_;
  std::vector<int>& at = floodCells_;
  for (const auto& h : blockList_) {
    GameBlock* seed = h.Get();
    // Every condition only reads, so the piece's own flags are asked first.
    if (!seed || seed->Color() == EColor::NONE || seed->IsMatchMark || seed->IsCombine ||
        seed->ID() == EID::COLOR_BOMB)
      continue;
    const int cell = cells.Of(seed->GetTile());
    if (cell == MatchCells::kNone) continue;
    if (sieve) {
      // Slots() bounds the cells the clusters were sorted for. A seed beyond it makes the sieve
      // unreliable, so the pass stops here and PopCheck starts over without it.
      if (static_cast<size_t>(cell) >= cells.Slots()) return FloodEnd::kLeftPicture;
      if (!cells.InClusterWithLine(cell)) continue;
    }
    if (!cells.Open(cell)) continue;
    // Only a cell's piece matches; blocks of other layers and colourless pieces never seed.
    if (cells.Piece(cell) != seed) continue;
    if (cells.MaybeFalls(seed, cell) || cells.CanFallNow(seed, cell)) continue;

    group.assign(1, seed);
    at.assign(1, cell);
    seed->IsMatchMark = true;
    marked_.push_back(seed);
    // The group grows while it is walked, so the loop goes by index and asks the size again each
    // time; iterators would not survive the push_back calls.
    for (size_t i = 0; i < group.size(); ++i) {
      const int from = at[i];
      if (from == MatchCells::kNone) continue;
      for (EDirection d : kSides) {
        const int n = cells.Beside(from, d);
        if (n == MatchCells::kNone || !cells.Open(n)) continue;
        GameBlock* piece = cells.Piece(n);
        if (!piece || piece->IsCombine) continue;
        // The piece found through cell n is flooded onward from its home cell, not from n. Should
        // that home be kNone, the piece still joins the group but spreads no further.
        const int standsOn = cells.Home(n);
        if (cells.MaybeFalls(piece, standsOn)) break;  // still settling: the rest of this entry waits
        if (piece->ID() == EID::COLOR_BOMB || cells.CanFallNow(piece, standsOn) || piece->Color() != seed->Color() ||
            piece->IsMatchMark)
          continue;
        group.push_back(piece);
        at.push_back(standsOn);
        piece->IsMatchMark = true;
        marked_.push_back(piece);
      }
    }
    // Fewer than three pieces cannot hold a run. Their marks stay on for the rest of the pass all
    // the same, which spares testing the same small patch from its other pieces.
    if (group.size() >= 3 && NormalPopCheck(group, at, cells)) found = true;
  }
  return found ? FloodEnd::kFound : FloodEnd::kNone;
}

// The two GameBlock counters are static and so cover all blocks, not just those of this board: a
// change elsewhere costs a full check but never a wrong shortcut.
BlockManager::NoRunState BlockManager::NoRunNow(const board::TileManager& board, const board::FallQueries& fall) const {
  return {&board, board.InstanceId(), board.ShapeVersion(), fall.Changes(), GameBlock::CellChanges(),
          GameBlock::ColourChanges()};
}

// Accepts the whole flooded group once one of its pieces starts a straight run of three or more,
// so an L of three and two more gives one group of five. For three in a row, the end piece sees
// its neighbour (run = 2), then the third piece (run = 3), which passes the test for more than 2.
bool BlockManager::NormalPopCheck(const std::vector<GameBlock*>& floodBlocks, const std::vector<int>& at,
                                  MatchCells& cells) {
  bool runFound = false;
  for (EDirection d : kSides) {
    for (size_t k = 0; k < floodBlocks.size(); ++k) {
      GameBlock* b = floodBlocks[k];
      const int cell = at[k];
      // One piece that may still fall rejects the whole group for now, even when a run was already
      // found on this side, because the side is scanned to its end before runFound is looked at.
      if (cells.MaybeFalls(b, cell)) return false;
      if (cell == MatchCells::kNone || !cells.Open(cell) || cells.FallsOnPath(cell)) continue;
      const int n = cells.Beside(cell, d);
      if (n == MatchCells::kNone || !cells.Open(n)) continue;
      GameBlock* piece = cells.Piece(n);
      if (!piece) continue;
      const int standsOn = cells.Home(n);
      if (cells.MaybeFalls(piece, standsOn)) return false;
      if (cells.CanFallNow(piece, standsOn)) continue;
      if (piece->Color() != b->Color()) continue;  // a run starts only with a same-coloured neighbour
      int run = 2;
      for (int t = cells.Beside(n, d); t != MatchCells::kNone && cells.Open(t); t = cells.Beside(t, d)) {
        GameBlock* further = cells.Piece(t);
        if (!further) break;
        if (cells.MaybeFalls(further, cells.Home(t))) return false;
        if (further->Color() != b->Color()) break;
        ++run;
      }
      if (run > 2) runFound = true;
    }
    // One side with a run is enough, as the group is stored whole; the remaining sides could add
    // nothing.
    if (runFound) break;
  }
  if (!runFound) return false;
  // A group counts as a duplicate only with the same members in the same order. It is not stored
  // again, but true is still returned, so the caller knows that a match stands.
  for (const auto& existing : popList_) {
    if (existing.size() != floodBlocks.size()) continue;
    bool same = true;
    for (size_t i = 0; i < existing.size() && same; ++i) same = existing[i].Refers(floodBlocks[i]);
    if (same) return true;
  }
  std::vector<engine::Handle<GameBlock>> group(floodBlocks.begin(), floodBlocks.end());
  popList_.push_back(std::move(group));
  return true;
}

// Works in two stages: every group is first classified into entries, and only then are pieces
// popped. Popping inside the first loop would let one group's pop change the board before the next
// group is classified.
void BlockManager::Pop() {
  std::vector<ItemBlockList> entries;
  for (const auto& group : popList_) {
    std::vector<GameBlock*> live = Live(group);
    if (live.empty()) continue;
    std::vector<ItemBlockList> made = live.front()->ItemCreateCheck(live);
    entries.insert(entries.end(), made.begin(), made.end());
  }
  auto* board = board::TileManager::GetInstance();
  for (const ItemBlockList& entry : entries) {
    std::vector<GameBlock*> members = Live(entry.removeBlocks);
    if (entry.eItem == EItem::NONE) {
      // The jam question is asked once for the whole entry before its first pop, so each member
      // gets the same answer.
      const bool jam = board && board->IsJamTiles(members);
      for (const auto& h : entry.removeBlocks) {
        GameBlock* b = h.Get();
        if (!b) continue;
        if (jam) b->JamPop();
        // The handle is read again because JamPop may have ended the block; the older pointer must
        // not be used after it.
        if ((b = h.Get())) b->Pop(true);
      }
      continue;
    }
    // A special needs its full set of pieces: when one is gone, or has no cell, the whole entry is
    // skipped and none of its members is popped here.
    if (members.size() != entry.removeBlocks.size()) continue;
    if (std::any_of(members.begin(), members.end(), [](GameBlock* b) { return !b->GetTile(); })) continue;
    const bool jam = board && board->IsJamTiles(members);
    GameBlock* master = entry.masterBlock.Get();
    // The swapped plain piece is where the player looks: the special appears there.
    if (GameBlock* first = firstBlock_.Get(); match::Contains(members, first) && first->ID() == EID::NORMAL)
      master = first;
    // Tested after the first block, so when both swapped pieces are plain members of this entry
    // the second one becomes the master.
    if (GameBlock* second = secondBlock_.Get(); match::Contains(members, second) && second->ID() == EID::NORMAL)
      master = second;
    // The master is given its special before any member pops, since each ItemCreatePop below is
    // handed that master. Without a master the members are still popped, with null passed along.
    if (master) master->SetMasterBlock(entry.eItem);
    for (const auto& h : entry.removeBlocks) {
      GameBlock* b = h.Get();
      if (!b) continue;
      if (jam) b->JamPop();
      if ((b = h.Get())) b->ItemCreatePop(master);
    }
  }
  popList_.clear();
}

void BlockManager::ClearPopCondition() {
  popList_.clear();
  // The counts of set flags tell whether any block is marked at all; when both are zero the walk
  // over the block list is saved. popList_ is emptied either way.
  if (board::CountedFlag<MatchMarkTag>::SetCount() == 0 && board::CountedFlag<PopConditionTag>::SetCount() == 0) return;
  for (const auto& h : blockList_)
    if (GameBlock* b = h.Get()) {
      b->IsMatchMark = false;
      b->IsPopConditionClear = false;
    }
}

// Gives each listed piece one draw from the stage and takes only the colour from it. A draw that
// is missing, colourless or equal to the present colour leaves the piece alone. The new colours
// are not tested for matches here.
void BlockManager::ChangeColorToMapSetting(const std::vector<board::CellPos>& etc) {
  auto* stage = board::StageManager::GetInstance();
  for (const auto& group : popList_) {
    for (GameBlock* b : Live(group)) {
      board::BlockInfoRef drawn = stage ? stage->GetBlockInfo() : nullptr;
      if (!drawn) continue;
      const EColor c = drawn->color;
      if (c == EColor::NONE || c == b->Color()) continue;
      // Cells listed in etc keep their piece. The draw was already taken by then, so such a piece
      // still uses one up.
      if (GameTile* cell = b->GetTile(); cell && std::find(etc.begin(), etc.end(), cell->Matrix()) != etc.end())
        continue;
      // ID, HP and ETC are passed back unchanged, so only the colour differs; the sprite is then
      // applied again to show it.
      b->Setting(c, b->ID(), b->HP(), b->ETC());
      b->ApplySprite();
    }
  }
  popList_.clear();
}

// Looks for a two-by-two square inside the group. Each member is tried as the top left corner,
// with its down, right and down-right neighbours as the other three, so trying one corner per
// square finds it wherever it lies.
bool BlockManager::FishCheck(const std::vector<GameBlock*>& floodBlocks) const {
  for (GameBlock* b : floodBlocks) {
    GameTile* cell = b ? b->GetTile() : nullptr;
    if (!cell) continue;
    bool square = true;
    for (EDirection d : {EDirection::DOWN, EDirection::RIGHT, EDirection::DOWN_RIGHT}) {
      GameTile* n = cell->GetConnectTileOrNull(d);
      if (!n || !n->IsPopAble() || !match::Contains(floodBlocks, n->NormalBlock())) {
        square = false;
        break;
      }
    }
    if (square) return true;
  }
  return false;
}

void BlockManager::MakePopList() {
  for (GameBlock* b : Blocks()) {
    // Collecting a block clears its flag, so the members gathered from an earlier start are passed
    // over here and each connected set gives one list.
    if (!b->IsPopConditionClear) continue;
    std::vector<GameBlock*> list;
    b->MakePopList(list, b->Color());
    if (!list.empty()) popList_.emplace_back(list.begin(), list.end());
  }
}

// The run-marking path: kept for the editor's checks, not used by the turn.
void GameBlock::MarkMatch(EDirection direction, int matchCount, EColor color) {
  (void)color;
  auto* bm = BlockManager::GetInstance();
  GameBlock* b = this;
  for (int i = 0; i < matchCount && b; ++i) {
    b->IsPopConditionClear = true;
    // The count falls by one per step: for a match of three, this block gets 3 in the direction
    // and the next one 2. The last would get 1, which MarkMatchCount does not store.
    b->MarkMatchCount(direction, matchCount - i, color);
    b = bm ? bm->GetConnectBlockOrNull(b, direction) : nullptr;
  }
  const EDirection back = board::IsMainDirection(direction) ? board::Opposite(direction) : EDirection::NONE;
  b = this;
  for (int i = 0; i < matchCount && b; ++i) {
    b->MarkMatchCount(back, matchCount - i, color);
    b = bm ? bm->GetConnectBlockOrNull(b, back) : nullptr;
  }
}

void GameBlock::MarkMatchCount(EDirection direction, int matchCount, EColor color) {
  (void)color;
  // The first count stored for a direction stays; later calls for the same direction change
  // nothing.
  if (matchCount == 1 || directionMatchCounts.count(direction)) return;
  directionMatchCounts[direction] = matchCount;
}

// Follows the directions stored by MarkMatchCount: up, left and right by recursion, down by the
// loop itself. The flag is cleared as a block is collected, and that is what stops neighbours
// pointing at each other from recursing without end.
void GameBlock::MakePopList(std::vector<GameBlock*>& list, EColor color) {
  auto* bm = BlockManager::GetInstance();
  GameBlock* b = this;
  while (b && b->IsPopConditionClear && b->Color() == color) {
    list.push_back(b);
    b->IsPopConditionClear = false;
    for (EDirection d : {EDirection::UP, EDirection::LEFT, EDirection::RIGHT})
      if (b->directionMatchCounts.count(d) && bm)
        if (GameBlock* n = bm->GetConnectBlockOrNull(b, d)) n->MakePopList(list, color);
    if (!b->directionMatchCounts.count(EDirection::DOWN) || !bm) break;
    b = bm->GetConnectBlockOrNull(b, EDirection::DOWN);
  }
}

}  // namespace blocks
