// A flat picture of the board for the gravity and match passes, one entry per cell. Those passes
// ask every cell, many times over, whether its piece can fall and whether it can take one, and
// asking a cell means resolving every block of its stack again. Here the board's shape (drop
// paths, tunnels, walls, ladders, diagonal neighbours) is read once per board and the stacks on
// a Refresh that follows a write they depend on (GameTile::StackVersion and its log of written
// cells, and blocks or cells retiring, which the picture watches);
// only the "landed" marks (IsDropped), which the passes set as they go, are read live. Each
// answer equals the cell's own answer at that moment as long as no block joins or leaves a
// stack, dies or changes its rules after Refresh; the blocks' motion is read live. The cells of the board come first, in
// row-major order; a cell reached only through a path or a link (left over from an earlier
// layout) is added after them; a cell the picture does not hold, or every cell when there is no
// board, is asked directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "blocks/GameBlock.h"
#include "board/GameTile.h"

namespace board {

class TileManager;

class FallQueries {
 public:
  static constexpr int kNowhere = -1;

  // Reads the stacks again when anything they depend on was written since, and the shape when
  // the board was rebuilt since. Null makes every answer come from the cells themselves.
  void Refresh(const TileManager* board);

  // The cell's index, or kNowhere for a cell the picture does not hold.
  int Slot(const GameTile* cell) const {
    if (!cell || live_) return kNowhere;
    const CellPos m = cell->Matrix();
    if (m.x >= 0 && m.y >= 0 && m.x < width_ && m.y < height_) {
      const int i = m.y * width_ + m.x;
      if (cells_[static_cast<size_t>(i)] == cell) return i;
    }
    return ExtraSlot(cell);
  }
  size_t Size() const { return live_ ? 0 : cells_.size(); }
  // Slot(handle.Get()) for a picture a Refresh has just brought up to date, by the handle's
  // identity alone: the cell itself is not read (kNowhere: no cell of the picture, or none).
  int SlotOfHandle(const engine::Handle<GameTile>& h) const {
    const engine::ObjectTable::Id id = h.Id();
    if (live_ || id.generation == 0 || bySlotId_.empty()) return kNowhere;
    for (size_t k = IdHash(id.index);; k = (k + 1) & (bySlotId_.size() - 1)) {
      const SlotId& e = bySlotId_[k];
      if (e.generation == 0) return kNowhere;
      if (e.index == id.index) return e.generation == id.generation ? e.slot : kNowhere;
    }
  }
  // Moves on whenever Refresh reads the shape or any stack again.
  unsigned long long Changes() const { return changes_; }
  // Moves on whenever Refresh reads the shape again (what lists made from the shape depend on).
  unsigned long long ShapeReads() const { return shapeReads_; }
  // The scene's board as Refresh found it (null without one).
  const TileManager* Scene() const { return scene_; }
  // The drop paths as the board lists them, by index (kNowhere where a path's cell is gone).
  const std::vector<std::vector<int>>& Paths() const { return paths_; }

  // By index: the cell, the board's GetNextTileOrNull, the neighbour a side pass slides toward
  // (LEFT or RIGHT), where the straight pass lands (the board's LandingOf), and the cell's
  // IsDroppedAble, IsDropAble(NONE), IsDropAble(its drop direction) and NormalBlock.
  GameTile* CellAt(int i) const { return cells_[static_cast<size_t>(i)]; }
  int NextAt(int i) const { return shape_[static_cast<size_t>(i)].next; }
  int SideAt(int i, EDirection side) const { return shape_[static_cast<size_t>(i)].side[side == EDirection::LEFT ? 0 : 1]; }
  int LandingAt(int i) const { return shape_[static_cast<size_t>(i)].landing; }
  bool TakesAt(int i) const {
    // Asked of every step of every pass: one small entry per cell says how to answer.
    const Gate& g = gates_[static_cast<size_t>(i)];
    if (g.kind == Gate::kByMark) return *g.mark;
    // A second NORMAL-depth block carries a mark the passes do not set: the cell reads it.
    return g.kind == Gate::kAlways || (g.kind == Gate::kLive && cells_[static_cast<size_t>(i)]->IsDroppedAble());
  }
  bool FallsInPlaceAt(int i) const {
    if (!stacks_[static_cast<size_t>(i)].falls) return false;
    const int exit = shape_[static_cast<size_t>(i)].exit;
    return exit == kNowhere || TakesAt(exit);
  }
  bool FallsOnPathAt(int i) const {
    return FallsOnPathKnowing(i, [](const blocks::DropMark* mark) { return static_cast<bool>(*mark); });
  }
  // The same for a caller that knows which landed marks are on: markOn(mark) answers for each.
  template <class MarkOn>
  bool FallsOnPathKnowing(int i, const MarkOn& markOn) const {
    if (!stacks_[static_cast<size_t>(i)].falls) return false;
    const Shape& s = shape_[static_cast<size_t>(i)];
    auto takes = [&](int t) {
      const Gate& g = gates_[static_cast<size_t>(t)];
      return g.kind == Gate::kByMark ? markOn(g.mark) : TakesAt(t);
    };
    if (s.exit != kNowhere) return takes(s.exit);
    if (s.pathTarget == kOpen) return true;
    return s.pathTarget != kNowhere && takes(s.pathTarget);
  }
  blocks::GameBlock* PieceAt(int i) const { return stacks_[static_cast<size_t>(i)].reading.normal; }
  // The board's GetPreviousTileOrNull, by index.
  int PreviousAt(int i) const { return shape_[static_cast<size_t>(i)].previous; }
  // Whether the drop's waves visit the cell (the scene's DropReaches), and the neighbour its
  // drop direction's way unless that is a START cell (kNowhere then, or without one).
  bool ReachedAt(int i) const { return shape_[static_cast<size_t>(i)].reached; }
  int OnwardAt(int i) const { return shape_[static_cast<size_t>(i)].onward; }

  // For the drop step, which writes stacks as it goes: the writes made since Refresh, and whether
  // the cell's Drop would surely leave everything as it is. A cell whose stack (or whose way
  // out's stack) was written since is read itself; after a change of rules or a retiring block or
  // cell nothing is sure.
  struct Since {
    unsigned long long stacks = 0, rules = 0;
    uint64_t retirements = 0;
  };
  static Since Now();
  static bool Holds(const Since& since);
  bool StaysPut(int i, const Since& since) const;
  // StaysPut for a caller that has made sure Holds(since) is still true.
  bool StaysPutWhileHeld(int i, const Since& since) const {
    const auto written = [&](int j) { return CellAt(j)->StackWritten() > since.stacks; };
    return Verdict(i, written) == Goes::kNo;
  }
  // What one drop step asks of each cell in turn, bottom wave first, with the writes it makes
  // as it goes told to the picture (NoteStepWrites after each cell's Drop): whether the cell's
  // Drop surely leaves everything as it is (kNo), surely moves its piece its own drop direction
  // (kStraight: no tunnel, no slide, its stack and way read as the cell would), or must be
  // asked (kAsk). A cell written since the step began is always asked. Holds(since) must stand.
  enum class Goes : uint8_t { kNo, kStraight, kAsk };
  void BeginStep(const Since& since);
  void NoteStepWrites();
  Goes InStep(int i) const {
    const auto written = [&](int j) {
      return stepWritten_[static_cast<size_t>(j)] == stepStamp_ || (stepLive_ && CellAt(j)->StackWritten() > stepSince_);
    };
    return Verdict(i, written);
  }

  // For a cell InStep found kStraight: where its piece lands, whether it passes ladders on the
  // way, whether the fall is refused as one straight back, and its one NORMAL-depth block (null
  // when the stack holds more than one: the cell then chooses among them itself).
  struct Straight {
    GameTile* target = nullptr;
    blocks::GameBlock* mover = nullptr;
    bool throughLadders = false, fallsBack = false;
  };
  Straight StraightAt(int i) const {
    const Shape& s = shape_[static_cast<size_t>(i)];
    const GameTile::StackReading& r = stacks_[static_cast<size_t>(i)].reading;
    return {CellAt(s.pathTarget), r.normals == 1 ? r.normal : nullptr, s.throughLadders, s.fallsBack};
  }

  // The same by cell, for any cell; and the cell's IsPopAble.
  bool Takes(const GameTile* cell) const {
    const int i = Slot(cell);
    return i == kNowhere ? cell->IsDroppedAble() : TakesAt(i);
  }
  bool FallsOnPath(const GameTile* cell) const {
    const int i = Slot(cell);
    return i == kNowhere ? cell->IsDropAble(cell->DropDirection()) : FallsOnPathAt(i);
  }
  // The board's DropReaches, as the cells ask it of `scene` (the scene's board).
  bool Reaches(const GameTile* cell, const TileManager& scene) const;
  bool PopAble(const GameTile* cell) const {
    const int i = Slot(cell);
    return i == kNowhere ? cell->IsPopAble() : PopAbleAt(i);
  }
  // Motion changes every frame a piece falls or swaps, so it is read from the stack's blocks
  // each time rather than kept.
  bool PopAbleAt(int i) const {
    const Stack& s = stacks_[static_cast<size_t>(i)];
    if (!s.reading.popRules) return false;
    if (s.blocks.count < 0) return cells_[static_cast<size_t>(i)]->IsPopAble();
    for (int k = 0; k < s.blocks.count; ++k) {
      const blocks::GameBlock* b = s.blocks.blocks[static_cast<size_t>(k)];
      if (b->IsMoving() || b->IsDropMoving()) return false;
    }
    return true;
  }
  blocks::GameBlock* Piece(const GameTile* cell) const {
    const int i = Slot(cell);
    return i == kNowhere ? cell->NormalBlock() : PieceAt(i);
  }
  // The block's IsDropAbleMaybe and the match rules' CanFallNow, for a block standing on `cell`
  // (its GetTile()) or wherever it stands. MaybeFalls keeps its answers until the next Refresh,
  // so only a pass that marks nothing may ask it.
  bool MaybeFalls(const blocks::GameBlock* block, const GameTile* cell) {
    if (!cell || !block->Property().moveProperty.Drop) return false;
    const int i = Slot(cell);
    if (i == kNowhere) return block->IsDropAbleMaybe();
    const int8_t known = maybe_[static_cast<size_t>(i)];
    return known == kYes || known == kNo ? known == kYes : WalkDown(i);
  }
  bool MaybeFalls(const blocks::GameBlock* block) { return MaybeFalls(block, block->GetTile()); }
  bool CanFallNow(const blocks::GameBlock* block, const GameTile* cell) const {
    return cell && block->Property().moveProperty.Drop && FallsOnPath(cell);
  }
  bool CanFallNow(const blocks::GameBlock* block) const { return block && CanFallNow(block, block->GetTile()); }

 private:
  static constexpr int kOpen = -2;  // no direction to fall in: nothing to land on is needed

  struct Shape {
    engine::Handle<GameTile> cell;
    int next = kNowhere;
    int previous = kNowhere;
    int onward = kNowhere;
    int exit = kNowhere;        // the tunnel exit
    int pathTarget = kNowhere;  // where the drop direction leads, past walls and ladders
    int landing = kNowhere;
    int side[2] = {kNowhere, kNowhere};
    bool reached = false;  // the drop's waves visit the cell
    bool kindTakes = false;
    bool throughLadders = false;  // the way to pathTarget passes ladders
    bool fallsBack = false;       // FallsStraightBack refuses the fall to pathTarget
  };
  // How the drop step answers for a cell, made with its stack reading: its piece stays, or it
  // goes through the tunnel exit, anywhere (no drop direction), nowhere unless it slides, or to
  // the cell its drop direction leads to, when that cell takes it.
  struct Way {
    enum Kind : uint8_t { kStays, kExit, kOpenWay, kClosed, kTarget };
    int to = kNowhere;
    Kind kind = kStays;
  };
  // The same questions as GameTile::Drop asks before it moves anything, in its order.
  template <class Written>
  Goes Verdict(int i, const Written& written) const {
    if (written(i)) return Goes::kAsk;
    const Way w = ways_[static_cast<size_t>(i)];
    if (w.kind == Way::kStays) return Goes::kNo;
    auto takes = [&](int j) { return written(j) ? CellAt(j)->IsDroppedAble() : TakesAt(j); };
    if (w.kind == Way::kExit) return takes(w.to) ? Goes::kAsk : Goes::kNo;
    if (w.kind == Way::kOpenWay) return Goes::kAsk;
    // A slide is rare: no cell needs reading while none of any board is marked for one.
    if (GameTile::AnySideDrop() && CellAt(i)->IsSideDrop) return Goes::kAsk;
    if (w.kind == Way::kClosed) return Goes::kNo;
    return takes(w.to) ? Goes::kStraight : Goes::kNo;
  }

  struct Stack {
    GameTile::StackReading reading;
    bool falls = false;            // reached, and the stack lets its piece go
    bool takesOnceLanded = false;  // the kind and the stack take a piece once the piece has landed
    GameTile::StackBlocks blocks;  // what the reading was made of
  };
  // TakesAt from a reading: never, always, as its piece's landed mark, or asked of the cell.
  struct Gate {
    enum Kind : uint8_t { kNever, kAlways, kByMark, kLive };
    const blocks::DropMark* mark = nullptr;
    Kind kind = kNever;
  };
  struct Key {
    const void* paths = nullptr;
    size_t pathCount = 0, tiles = 0, wallsAcross = 0, wallsAlong = 0;
    int width = 0, height = 0;
    unsigned long long version = 0;
    bool operator==(const Key&) const = default;
  };

  // The writes the stack readings were made after.
  struct Versions {
    unsigned long long stacks = 0, rules = 0;
    uint64_t retirements = 0;
    bool operator==(const Versions&) const = default;
  };

  int ExtraSlot(const GameTile* cell) const;
  // The cells' slots by identity: open addressing on the object table index (power-of-two
  // size, empty where generation is 0).
  struct SlotId {
    uint32_t index = 0, generation = 0;
    int slot = kNowhere;
  };
  std::vector<SlotId> bySlotId_;
  size_t IdHash(uint32_t index) const {
    return static_cast<size_t>((index * 0x9E3779B1u) >> 8) & (bySlotId_.size() - 1);
  }
  void IndexSlotIds();
  bool WalkDown(int start);
  int Add(GameTile* cell);
  void ReadShape(const TileManager& board, const TileManager* scene);
  bool ReadStacks();
  void ReadStackAt(size_t i);
  bool ReadStacksChangedSince(const Versions& read);
  int LoggedSlot(const GameTile::StackWrite& w) const;

  bool live_ = true;
  unsigned long long changes_ = 0, shapeReads_ = 0;
  const TileManager* scene_ = nullptr;  // the board `reached` was read from
  Key key_;
  Versions read_;
  int width_ = 0, height_ = 0;
  std::vector<Shape> shape_;
  std::vector<GameTile*> cells_;
  std::vector<Stack> stacks_;
  std::vector<Gate> gates_;  // by index, as stacks_
  std::vector<Way> ways_;    // by index, as stacks_
  // The drop step under way: the cells written since it began (stamped), the stack version the
  // write log has been read up to, and whether the log could not tell (the cells are read then).
  std::vector<uint32_t> stepWritten_;
  uint32_t stepStamp_ = 1;
  unsigned long long stepSince_ = 0, stepRead_ = 0;
  bool stepLive_ = false;
  std::vector<std::vector<int>> paths_;
  size_t firstExtra_ = 0;
  enum : int8_t { kUnknown, kNo, kYes, kWalking };
  std::vector<int8_t> maybe_;
  std::vector<int> walked_;
  int unkept_ = 0;  // stacks whose blocks did not fit: read again on every change
  // Which cells one Refresh has read again already.
  std::vector<uint32_t> stamped_;
  uint32_t stamp_ = 0;
};

}  // namespace board
