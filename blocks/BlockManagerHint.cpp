// Hint search: the best swap on the shown window without simulating it. Every piece's cell is
// read as the place another piece could arrive, and the same-coloured pieces around it predict
// the match and the special it would make; pairs of specials side by side are ranked apart.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/MatchQueries.h"
#include "board/GameTile.h"

namespace blocks {

using board::EDirection;
using board::GameTile;
using match::CanFallNow;
using match::InWindow;
using match::kSides;

namespace {

struct SideOf {
  EDirection first, second;
};

// The two sides of a direction, in the order the search reads them.
SideOf Sides(EDirection d) {
  switch (d) {
    case EDirection::UP: return {EDirection::RIGHT, EDirection::LEFT};
    case EDirection::LEFT: return {EDirection::UP, EDirection::DOWN};
    case EDirection::RIGHT: return {EDirection::DOWN, EDirection::UP};
    default: return {EDirection::LEFT, EDirection::RIGHT};
  }
}

bool IsPairable(EID id) {
  return id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::RHOMBUS || id == EID::X || id == EID::COLOR_BOMB;
}

ECombine PairOf(EID a, EID b) {
  auto cls = [](EID id) {
    switch (id) {
      case EID::HORIZONTAL:
      case EID::VERTICAL: return 0;
      case EID::RHOMBUS: return 1;
      case EID::X: return 2;
      case EID::COLOR_BOMB: return 3;
      case EID::NORMAL: return 4;
      default: return -1;
    }
  };
  static constexpr ECombine table[4][5] = {
      {ECombine::CROSS, ECombine::BIG_CROSS, ECombine::ASTERISK, ECombine::RAINBOW_DIRECTION, ECombine::NONE},
      {ECombine::BIG_CROSS, ECombine::BIG_RHOMBUS, ECombine::BIG_X, ECombine::RAINBOW_RHOMBUS, ECombine::NONE},
      {ECombine::ASTERISK, ECombine::BIG_X, ECombine::X_X, ECombine::RAINBOW_X, ECombine::NONE},
      {ECombine::RAINBOW_DIRECTION, ECombine::RAINBOW_RHOMBUS, ECombine::RAINBOW_X, ECombine::RAINBOW_RAINBOW,
       ECombine::RAINBOW_NORMAL},
  };
  const int ca = cls(a), cb = cls(b);
  if (ca < 0 || ca > 3 || cb < 0) return ECombine::NONE;
  return table[ca][cb];
}

int PairPriority(ECombine c) { return c == ECombine::RAINBOW_NORMAL ? -1 : static_cast<int>(c); }

// What one search reads of the cells, by the match check's cell numbers: the links between
// cells kept from check to check, each cell's resting piece (it exists, can be matched, is shown,
// and its piece is at rest) and which of its sides let a piece across, each asked once. The
// arms around every piece read the same cells over and over, and the search changes nothing it
// reads.
class HintCells {
 public:
  static constexpr int kNone = MatchCells::kNone;
  explicit HintCells(MatchCells& cells) : cells_(cells), known_(cells.Slots()) {}

  int Of(const GameTile* cell) { return cells_.Of(const_cast<GameTile*>(cell)); }
  GameTile* Cell(int i) const { return cells_.Cell(i); }
  int Beside(int i, EDirection side) { return i == kNone ? kNone : cells_.Beside(i, side); }
  GameBlock* Piece(int i) { return cells_.Piece(i); }
  // The piece on cell i can move down now (the match rules' CanFallNow, where it stands).
  bool Falls(int i) {
    const GameBlock* piece = cells_.Piece(i);
    return piece && cells_.CanFallNow(piece, cells_.Home(i));
  }
  GameBlock* Resting(int i) {
    if (i == kNone) return nullptr;
    Known& k = At(i);
    if (!k.resting) ReadResting(k, i);
    return k.piece;
  }
  // The resting piece's colour, NONE without one.
  EColor RestingColour(int i) {
    if (i == kNone) return EColor::NONE;
    Known& k = At(i);
    if (!k.resting) ReadResting(k, i);
    return k.colour;
  }
  // The cell's IsSwapAble toward a side (NONE: whether its piece may be swapped at all).
  bool SwapAble(int i, EDirection side) {
    const size_t s = static_cast<size_t>(side) < 4 ? static_cast<size_t>(side) : 4;
    Known& k = At(i);
    if (k.swap[s] == kUnknown) k.swap[s] = Cell(i)->IsSwapAble(side) ? kYes : kNo;
    return k.swap[s] == kYes;
  }

 private:
  enum : int8_t { kUnknown, kNo, kYes };
  struct Known {
    GameBlock* piece = nullptr;
    EColor colour = EColor::NONE;
    bool resting = false;
    int8_t swap[5] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
  };
  Known& At(int i) {
    if (static_cast<size_t>(i) >= known_.size()) [[unlikely]]
      Grow(i);
    return known_[static_cast<size_t>(i)];
  }
  // A cell off the picture, numbered as the search meets it.
  [[gnu::noinline]] void Grow(int i) { known_.resize(static_cast<size_t>(i) + 1); }
  [[gnu::noinline]] void ReadResting(Known& k, int i) {
    k.resting = true;
    GameBlock* piece = cells_.Open(i) ? cells_.Piece(i) : nullptr;
    k.piece = piece && !Falls(i) ? piece : nullptr;
    k.colour = k.piece ? k.piece->Color() : EColor::NONE;
  }
  MatchCells& cells_;
  std::vector<Known> known_;
};

// Up to two same-coloured resting pieces in a row from P toward one side.
struct Arm {
  GameBlock* piece[2] = {nullptr, nullptr};
  size_t count = 0;
  EDirection toward = EDirection::NONE;
  int firstCell = HintCells::kNone;
  bool empty() const { return count == 0; }
};

// A colour of NONE never reads as `c`, which is a piece's colour.
inline Arm ReadArm(HintCells& cells, int p, EDirection d, EColor c) {
  Arm arm;
  arm.toward = d;
  const int t = cells.Beside(p, d);
  if (cells.RestingColour(t) != c) return arm;
  arm.firstCell = t;
  arm.piece[arm.count++] = cells.Resting(t);
  const int u = cells.Beside(t, d);
  if (cells.RestingColour(u) == c) arm.piece[arm.count++] = cells.Resting(u);
  return arm;
}

// The arm's first piece can step into P: its cell lets it across the side facing P.
bool CanMoveIn(HintCells& cells, const Arm& arm) {
  return !arm.empty() && cells.SwapAble(arm.firstCell, board::Opposite(arm.toward));
}

// A move the search found, held without handles until it is the one returned.
struct Move {
  EItem kind = EItem::NONE;
  GameBlock* center = nullptr;
  GameBlock* mover = nullptr;
  EDirection toward = EDirection::NONE;  // from the centre to the mover
  GameBlock* blocks[5] = {};
  size_t count = 0;
  void Add(GameBlock* b) { blocks[count++] = b; }
  void Add(const Arm& arm, size_t n) {
    for (size_t i = 0; i < n; ++i) Add(arm.piece[i]);
  }
  HintInfo Info() const {
    HintInfo h;
    h.eItem = kind;
    h.centerBlock = center;
    h.moveBlock = mover;
    h.moveBlockDirection = board::Opposite(toward);
    h.centerBlockDirection = toward;
    h.blocks.assign(blocks, blocks + count);
    return h;
  }
};

int ScoreOf(const BlockManager& bm, const Move& m) {
  int score = 0;
  int jams = 0;
  int count = 0;
  GameBlock* mover = m.mover;
  GameBlock* center = m.center;
  for (size_t i = 0; i < m.count; ++i) {
    GameBlock* b = m.blocks[i];
    if (!b) continue;
    ++count;
    if (b->ID() != EID::NORMAL) score += 5;
    const GameTile* place = b == mover && center ? center->GetTile() : b->GetTile();
    if (!place) continue;
    for (EDirection d : kSides) {
      const GameTile* n = place->GetConnectTileOrNull(d);
      if (!n) continue;
      const GameBlock* top = n->GetBlockOrNULL(EDepth::TOP);
      if (!top) continue;
      auto side = [&](const GameBlock* x) {
        const auto& pop = x->Property().popProperty;
        if (pop.SidePop || pop.SideColorPop) score += 10;
        if (pop.SideColorPop && x->Color() == b->Color()) score += 10;
      };
      side(top);
      if (const GameBlock* piece = n->NormalBlock(); piece && bm.GetBlockKind(piece->ID()) == EBlockKind::OBSTACLE)
        side(piece);
    }
    if (const GameBlock* floor = place->GetBlockOrNULL(EDepth::FLOOR)) {
      if (floor->Property().popProperty.Break) score += 10;
      if (floor->ID() == EID::JAM) ++jams;
    }
  }
  if (jams >= 1 && jams < count) score += 10 * (count - jams);
  return score;
}

// Where a special move's kind ranks in the answer, best first; -1 for a plain move.
int KindRank(EItem kind) {
  switch (kind) {
    case EItem::COLOR_BOMB: return 0;
    case EItem::RHOMBUS_BOMB: return 1;
    case EItem::X_BOMB: return 2;
    case EItem::VERTICAL_BOMB: return 3;
    case EItem::HORIZONTAL_BOMB: return 4;
    case EItem::FISH: return 5;
    default: return -1;
  }
}

}  // namespace

std::optional<HintInfo> BlockManager::HintCheck() {
  // The search changes nothing it reads: one reading of the board's picture serves it.
  const board::TileManager* board = board::TileManager::GetInstance();
  board::FallQueries& fall = Picture();
  fall.Refresh(board);
  hintCells_.Reset(fall, board, false);
  HintCells cells(hintCells_);

  std::optional<HintInfo> bestPair;
  int bestPairPriority = -2;
  // The answer is a pair of specials unless it is a colour bomb beside a plain piece, else the
  // first special move of the best kind, else that pair, else the best-scored plain move: of the
  // special moves only the first of each kind counts, and once a pair that always wins or a
  // colour bomb move is found, no further move can change the answer.
  Move firstOfKind[6];
  bool haveKind[6] = {};
  std::vector<Move> plain;

  for (const auto& handle : blockList_) {
    GameBlock* c = handle.Get();
    if (!c) continue;
    const GameTile* cell = c->GetTile();
    if (!cell || !InWindow(cell)) continue;
    const int p = cells.Of(cell);
    if (!cells.SwapAble(p, EDirection::NONE)) continue;
    if (cells.Piece(p) != c) continue;  // only a cell's piece is swapped

    if (IsPairable(c->ID())) {
      for (EDirection d : kSides) {
        const int n = cells.Beside(p, d);
        if (n == HintCells::kNone || !InWindow(cells.Cell(n)) || !cells.SwapAble(n, board::Opposite(d))) continue;
        GameBlock* other = cells.Piece(n);
        if (!other || cells.Falls(n)) continue;
        if (static_cast<int>(other->ID()) < static_cast<int>(EID::NORMAL) ||
            static_cast<int>(other->ID()) > static_cast<int>(EID::FISH))
          continue;
        const ECombine pair = PairOf(c->ID(), other->ID());
        if (pair == ECombine::NONE || PairPriority(pair) <= bestPairPriority) continue;
        HintInfo h;
        h.combine = pair;
        h.centerBlock = c;
        h.centerBlockDirection = d;
        h.moveBlock = other;
        h.moveBlockDirection = board::Opposite(d);
        h.blocks = {engine::Handle<GameBlock>(c), engine::Handle<GameBlock>(other)};
        bestPair = std::move(h);
        bestPairPriority = PairPriority(pair);
      }
    }
    if (haveKind[0] || (bestPair && bestPair->combine != ECombine::RAINBOW_NORMAL)) continue;

    for (EDirection d : kSides) {
      const int t = cells.Beside(p, d);
      // Colourless blocks never seed a match, so a line of them is no move.
      const EColor colour = cells.RestingColour(t);
      if (colour == EColor::NONE || colour == c->Color()) continue;
      GameBlock* tp = cells.Resting(t);
      // The pieces P's new piece would line up with beyond T, as an arm of their own.
      Arm run;
      run.toward = d;
      run.firstCell = t;
      run.piece[run.count++] = tp;
      if (const int u = cells.Beside(t, d); cells.RestingColour(u) == colour) run.piece[run.count++] = cells.Resting(u);
      const SideOf s = Sides(d);
      // Every move needs a piece of the colour beside P to step in, and a single piece at T
      // needs one on each of two sides: most cells have neither and offer no move.
      const bool nearO = cells.RestingColour(cells.Beside(p, board::Opposite(d))) == colour;
      const bool nearA = cells.RestingColour(cells.Beside(p, s.first)) == colour;
      if (run.count == 1 ? !(nearA && nearO)
                         : !(nearO || nearA || cells.RestingColour(cells.Beside(p, s.second)) == colour))
        continue;
      // Each arm is read only once a rule asks for it.
      Arm o, a, b;
      bool oRead = false, aRead = false, bRead = false;
      auto armO = [&]() -> const Arm& {
        if (!oRead) o = ReadArm(cells, p, board::Opposite(d), colour), oRead = true;
        return o;
      };
      auto armA = [&]() -> const Arm& {
        if (!aRead) a = ReadArm(cells, p, s.first, colour), aRead = true;
        return a;
      };
      auto armB = [&]() -> const Arm& {
        if (!bRead) b = ReadArm(cells, p, s.second, colour), bRead = true;
        return b;
      };
      // The move: the run, then the listed arms (all of one, or its first piece), the mover's
      // arm last.
      auto push = [&](EItem kind, const Arm& from, std::initializer_list<std::pair<const Arm*, size_t>> parts) {
        const int rank = KindRank(kind);
        if (rank >= 0 && haveKind[rank]) return;
        Move m;
        m.kind = kind;
        m.center = c;
        m.mover = from.piece[0];
        m.toward = from.toward;
        m.Add(run, run.count);
        for (const auto& [arm, n] : parts) m.Add(*arm, n);
        if (rank < 0) {
          plain.push_back(m);
        } else {
          firstOfKind[rank] = m;
          haveKind[rank] = true;
        }
      };

      if (run.count == 2) {
        armO();
        armA();
        const size_t on = o.count, an = a.count;
        const EItem line = d == EDirection::LEFT || d == EDirection::RIGHT ? EItem::VERTICAL_BOMB : EItem::HORIZONTAL_BOMB;
        if (on == 2 && CanMoveIn(cells, a)) push(EItem::COLOR_BOMB, a, {{&o, o.count}, {&a, 1}});
        else if (on < 2 && an == 2 && CanMoveIn(cells, o)) push(EItem::RHOMBUS_BOMB, o, {{&a, a.count}, {&o, 1}});
        else if (on < 2 && an == 2 && CanMoveIn(cells, armB())) push(EItem::RHOMBUS_BOMB, b, {{&a, a.count}, {&b, 1}});
        else if (on < 2 && an == 1 && !armB().empty() && CanMoveIn(cells, o))
          push(EItem::X_BOMB, o, {{&a, 1}, {&b, 1}, {&o, 1}});
        else if (on == 1 && an < 2 && CanMoveIn(cells, a)) push(line, a, {{&o, 1}, {&a, 1}});
        else if (on == 1 && an < 2 && CanMoveIn(cells, armB())) push(line, b, {{&o, 1}, {&b, 1}});
        else if (CanMoveIn(cells, a)) push(EItem::NONE, a, {{&a, 1}});
        else if (CanMoveIn(cells, armB())) push(EItem::NONE, b, {{&b, 1}});
        else if (CanMoveIn(cells, o)) push(EItem::NONE, o, {{&o, 1}});
      } else {
        if (!armB().empty() && cells.SwapAble(b.firstCell, board::Opposite(d))) continue;
        if (CanMoveIn(cells, armA()) && !armO().empty()) push(EItem::NONE, a, {{&a, 1}, {&o, 1}});
      }
    }
  }

  if (bestPair && bestPair->combine != ECombine::RAINBOW_NORMAL) return bestPair;
  for (int rank = 0; rank < 6; ++rank)
    if (haveKind[rank]) return firstOfKind[rank].Info();
  if (bestPair) return bestPair;
  const Move* best = nullptr;
  int bestScore = -1;
  for (const Move& m : plain) {
    const int score = ScoreOf(*this, m);
    if (score > bestScore) {
      bestScore = score;
      best = &m;
    }
  }
  if (best) return best->Info();
  return std::nullopt;
}

}  // namespace blocks
