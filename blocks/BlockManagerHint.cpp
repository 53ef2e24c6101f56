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

// A cell the search may read: it exists, can be matched, is shown, and its piece is at rest.
GameBlock* RestingPiece(const GameTile* cell) {
  if (!cell || !cell->IsPopAble() || !InWindow(cell)) return nullptr;
  GameBlock* piece = cell->NormalBlock();
  return piece && !CanFallNow(piece) ? piece : nullptr;
}

// RestingPiece of each cell, asked once per search: the arms around every piece read the same
// cells over and over, and the search changes nothing it reads. Kept by board position; a cell
// off the board, or a second cell at a position already taken, is asked each time.
class RestingCells {
 public:
  RestingCells() {
    if (const auto* board = board::TileManager::GetInstance(); board && board->Width() > 0 && board->Height() > 0) {
      width_ = board->Width();
      height_ = board->Height();
      known_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Known{});
    }
  }
  GameBlock* Of(const GameTile* cell) {
    if (!cell) return nullptr;
    const board::CellPos m = cell->Matrix();
    if (m.x < 0 || m.y < 0 || m.x >= width_ || m.y >= height_) return RestingPiece(cell);
    Known& k = known_[static_cast<size_t>(m.y) * static_cast<size_t>(width_) + static_cast<size_t>(m.x)];
    if (k.cell == cell) return k.piece;
    if (k.cell) return RestingPiece(cell);
    k.cell = cell;
    k.piece = RestingPiece(cell);
    return k.piece;
  }

 private:
  struct Known {
    const GameTile* cell = nullptr;
    GameBlock* piece = nullptr;
  };
  int width_ = 0, height_ = 0;
  std::vector<Known> known_;
};

// Up to two same-coloured resting pieces in a row from P toward one side.
struct Arm {
  GameBlock* piece[2] = {nullptr, nullptr};
  size_t count = 0;
  EDirection toward = EDirection::NONE;
  const GameTile* firstCell = nullptr;
  bool empty() const { return count == 0; }
  std::vector<GameBlock*> pieces() const { return {piece, piece + count}; }
};

Arm ReadArm(RestingCells& resting, const GameTile* p, EDirection d, EColor c) {
  Arm arm;
  arm.toward = d;
  const GameTile* t = p->GetConnectTileOrNull(d);
  while (arm.count < 2) {
    GameBlock* piece = resting.Of(t);
    if (!piece || piece->Color() != c) break;
    if (arm.count == 0) arm.firstCell = t;
    arm.piece[arm.count++] = piece;
    t = t->GetConnectTileOrNull(d);
  }
  return arm;
}

// The arm's first piece can step into P: its cell lets it across the side facing P.
bool CanMoveIn(const Arm& arm) {
  return !arm.empty() && arm.firstCell->IsSwapAble(board::Opposite(arm.toward));
}

struct Candidate {
  EItem kind;
  HintInfo info;
};

HintInfo MakeMove(GameBlock* center, const Arm& from, EItem kind, const std::vector<GameBlock*>& blocks) {
  HintInfo h;
  h.eItem = kind;
  h.centerBlock = center;
  h.moveBlock = from.piece[0];
  h.moveBlockDirection = board::Opposite(from.toward);
  h.centerBlockDirection = from.toward;
  h.blocks.assign(blocks.begin(), blocks.end());
  return h;
}

std::vector<GameBlock*> Cat(std::initializer_list<std::vector<GameBlock*>> parts) {
  std::vector<GameBlock*> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

int ScoreOf(const BlockManager& bm, const HintInfo& h) {
  int score = 0;
  int jams = 0;
  int count = 0;
  GameBlock* mover = h.moveBlock.Get();
  GameBlock* center = h.centerBlock.Get();
  for (const auto& ref : h.blocks) {
    GameBlock* b = ref.Get();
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

}  // namespace

std::optional<HintInfo> BlockManager::HintCheck() const {
  std::optional<HintInfo> bestPair;
  int bestPairPriority = -2;
  std::vector<Candidate> candidates;
  RestingCells resting;

  for (const auto& handle : blockList_) {
    GameBlock* c = handle.Get();
    if (!c) continue;
    const GameTile* p = c->GetTile();
    if (!p || !InWindow(p) || !p->IsSwapAble(EDirection::NONE)) continue;
    if (p->NormalBlock() != c) continue;  // only a cell's piece is swapped

    if (IsPairable(c->ID())) {
      for (EDirection d : kSides) {
        const GameTile* n = p->GetConnectTileOrNull(d);
        if (!n || !InWindow(n) || !n->IsSwapAble(board::Opposite(d))) continue;
        GameBlock* other = n->NormalBlock();
        if (!other || CanFallNow(other)) continue;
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

    for (EDirection d : kSides) {
      const GameTile* t = p->GetConnectTileOrNull(d);
      GameBlock* tp = resting.Of(t);
      // Colourless blocks never seed a match, so a line of them is no move.
      if (!tp || tp->Color() == c->Color() || tp->Color() == EColor::NONE) continue;
      const EColor colour = tp->Color();
      // The pieces P's new piece would line up with beyond T, as an arm of their own.
      Arm run;
      run.toward = d;
      run.firstCell = t;
      run.piece[run.count++] = tp;
      if (GameBlock* after = resting.Of(t->GetConnectTileOrNull(d)); after && after->Color() == colour)
        run.piece[run.count++] = after;
      const SideOf s = Sides(d);
      // Each arm is read only once a rule asks for it: most cells offer no move, and the arms
      // read nothing the search changes.
      Arm o, a, b;
      bool oRead = false, aRead = false, bRead = false;
      auto armO = [&]() -> const Arm& {
        if (!oRead) o = ReadArm(resting, p, board::Opposite(d), colour), oRead = true;
        return o;
      };
      auto armA = [&]() -> const Arm& {
        if (!aRead) a = ReadArm(resting, p, s.first, colour), aRead = true;
        return a;
      };
      auto armB = [&]() -> const Arm& {
        if (!bRead) b = ReadArm(resting, p, s.second, colour), bRead = true;
        return b;
      };
      auto first = [](const Arm& arm) { return std::vector<GameBlock*>{arm.piece[0]}; };
      auto push = [&](EItem kind, const Arm& from, std::vector<GameBlock*> blocks) {
        candidates.push_back({kind, MakeMove(c, from, kind, blocks)});
      };

      if (run.count == 2) {
        armO();
        armA();
        const size_t on = o.count, an = a.count;
        const EItem line = d == EDirection::LEFT || d == EDirection::RIGHT ? EItem::VERTICAL_BOMB : EItem::HORIZONTAL_BOMB;
        if (on == 2 && CanMoveIn(a)) push(EItem::COLOR_BOMB, a, Cat({run.pieces(), o.pieces(), first(a)}));
        else if (on < 2 && an == 2 && CanMoveIn(o)) push(EItem::RHOMBUS_BOMB, o, Cat({run.pieces(), a.pieces(), first(o)}));
        else if (on < 2 && an == 2 && CanMoveIn(armB())) push(EItem::RHOMBUS_BOMB, b, Cat({run.pieces(), a.pieces(), first(b)}));
        else if (on < 2 && an == 1 && !armB().empty() && CanMoveIn(o))
          push(EItem::X_BOMB, o, Cat({run.pieces(), first(a), first(b), first(o)}));
        else if (on == 1 && an < 2 && CanMoveIn(a)) push(line, a, Cat({run.pieces(), first(o), first(a)}));
        else if (on == 1 && an < 2 && CanMoveIn(armB())) push(line, b, Cat({run.pieces(), first(o), first(b)}));
        else if (CanMoveIn(a)) push(EItem::NONE, a, Cat({run.pieces(), first(a)}));
        else if (CanMoveIn(armB())) push(EItem::NONE, b, Cat({run.pieces(), first(b)}));
        else if (CanMoveIn(o)) push(EItem::NONE, o, Cat({run.pieces(), first(o)}));
      } else {
        if (!armB().empty() && b.firstCell->IsSwapAble(board::Opposite(d))) continue;
        if (CanMoveIn(armA()) && !armO().empty()) push(EItem::NONE, a, Cat({run.pieces(), first(a), first(o)}));
      }
    }
  }

  if (bestPair && bestPair->combine != ECombine::RAINBOW_NORMAL) return bestPair;
  for (EItem kind : {EItem::COLOR_BOMB, EItem::RHOMBUS_BOMB, EItem::X_BOMB, EItem::VERTICAL_BOMB,
                     EItem::HORIZONTAL_BOMB, EItem::FISH}) {
    auto it = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& x) { return x.kind == kind; });
    if (it != candidates.end()) return it->info;
  }
  if (bestPair) return bestPair;
  const HintInfo* best = nullptr;
  int bestScore = -1;
  for (const Candidate& x : candidates) {
    if (x.kind != EItem::NONE) continue;
    const int score = ScoreOf(*this, x.info);
    if (score > bestScore) {
      bestScore = score;
      best = &x.info;
    }
  }
  if (best) return *best;
  return std::nullopt;
}

}  // namespace blocks
