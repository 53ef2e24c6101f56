// Gravity and refill on the board: the marking passes that decide which blocks leave their cells
// in this step (straight down the drop paths, or sliding diagonally when the way down is shut for
// good), the drop step that moves every marked block one cell, and the refill of START cells
// from the stage's weighted table, special-cell tables and the drop relics.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/SpecialTileItemList.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Random.h"
#include "foundation/DataContainer.h"

namespace board {

using blocks::EColor;
using blocks::EID;
using blocks::GameBlock;

namespace {

// One step along the drop paths, through the board's kept index.
class PathIndex {
 public:
  explicit PathIndex(const TileManager& board) : board_(board) {}
  GameTile* Next(const GameTile* t) const { return board_.GetNextTileOrNull(t); }
  GameTile* Previous(const GameTile* t) const { return board_.GetPreviousTileOrNull(t); }

 private:
  const TileManager& board_;
};

// What is still to collect of that mission.
int MissionRemaining(StageManager* s, EID id) {
  if (!s) return 0;
  for (const auto& m : s->GetMissions())
    if (m->ID == id) return m->count;
  return 0;
}

const SpecialItemStatus* Roll(const std::vector<SpecialItemStatus>& table, int relicCounter) {
  int r = engine::Random::Game().Range(0, 100);
  for (const SpecialItemStatus& e : table) {
    int weight = e.persent;
    if (relicCounter >= 0 && e.blockInfo.ID == EID::DROP_RELIC3) {
      static constexpr int kBonus[5] = {0, 5, 10, 30, 50};
      weight = relicCounter > 4 ? 100 : e.persent + kBonus[relicCounter];
    }
    r -= weight;
    if (r < 0) return &e;
  }
  return nullptr;
}

// An entry never keeps its own colour: colourless ids stay colourless, the rest take the pick's.
EColor EntryColour(const BlockInfo& entry, const BlockInfo& pick) {
  switch (entry.ID) {
    case EID::COLOR_BOMB:
    case EID::DROP_RELIC1:
    case EID::DROP_RELIC2:
    case EID::SHIELD:
    case EID::DROP_RELIC3: return EColor::NONE;
    default: return entry.color == EColor::NONE ? pick.color : EColor::NONE;
  }
}

GameBlock* MakeBlock(GameTile* cell, EID id, EColor color, int hp, int etc) {
  auto* bm = blocks::BlockManager::GetInstance();
  GameBlock* block = bm ? bm->GetGameBlockOrNull(id) : nullptr;
  if (!block) return nullptr;
  block->Init();
  block->Setting(color, id, hp, etc);
  auto* data = foundation::DataContainer::GetInstance();
  block->SetProperty(data ? data->GetObstacleDataOrNULL(id) : nullptr);
  block->SetStartTile(cell);
  block->ApplySprite();
  return block;
}

}  // namespace

bool TileManager::FallsStraightBack(const GameTile* from, const GameTile* to) {
  // Two cells that fall into each other would hand a piece to and fro for good once nothing
  // feeds them: a piece only ever takes such a step down or to the right.
  if (!from || !to || from->ExitTile() || to->ExitTile()) return false;
  const EDirection d = from->DropDirection();
  if (d != EDirection::UP && d != EDirection::LEFT) return false;
  return to->DropDirection() == Opposite(d) && to->GetConnectTileOrNull(to->DropDirection()) == from;
}

bool TileManager::FallsBack(EDirection slide, EDirection targetDrop) {
  // A fall with any part against the slide leads the piece back toward the cell it came from,
  // which can then slide it back again, step after step.
  const CellOffset s = OffsetOf(slide), f = OffsetOf(targetDrop);
  return s.dx * f.dx + s.dy * f.dy < 0;
}

// Named as if the fall pointed down.
EDirection TileManager::SideTarget(EDirection drop, EDirection side) {
  const bool left = side == EDirection::LEFT;
  switch (drop) {
    case EDirection::UP: return left ? EDirection::UP_RIGHT : EDirection::UP_LEFT;
    case EDirection::LEFT: return left ? EDirection::UP_LEFT : EDirection::DOWN_LEFT;
    case EDirection::RIGHT: return left ? EDirection::DOWN_RIGHT : EDirection::UP_RIGHT;
    case EDirection::DOWN: return left ? EDirection::DOWN_LEFT : EDirection::DOWN_RIGHT;
    default: return left ? EDirection::NONE : EDirection::RIGHT;
  }
}

GameTile* TileManager::LandingOf(const GameTile* cell) const {
  GameTile* dest = cell->ExitTile();
  if (!dest) dest = GetConnectedTileOrNull(cell->Matrix(), cell->DropDirection());
  return GameTile::PassLadders(dest);
}

bool TileManager::CheckDrop() {
  fall_.Refresh(this);
  return CheckDrop(fall_);
}

void TileManager::ReadSteps(const FallQueries& cells) {
  if (stepsFor_ == &cells && stepsShape_ == cells.ShapeReads()) return;
  stepsFor_ = &cells;
  stepsShape_ = cells.ShapeReads();
  for (auto& steps : sideSteps_) steps.clear();
  straightSteps_.clear();
  for (const auto& path : cells.Paths())
    for (size_t k = 0; k < path.size(); ++k) {
      const int i = path[k];
      if (i == FallQueries::kNowhere) continue;
      const EDirection drop = cells.CellAt(i)->DropDirection();
      for (const EDirection side : {EDirection::LEFT, EDirection::RIGHT}) {
        const int target = cells.SideAt(i, side);
        if (target == FallQueries::kNowhere || FallsBack(SideTarget(drop, side), cells.CellAt(target)->DropDirection()))
          continue;
        sideSteps_[side == EDirection::LEFT ? 0 : 1].push_back({i, target, SideShape(cells, target, i, side)});
      }
      // The lowest cell of a path lands nowhere the straight pass looks.
      const int dest = k == 0 ? FallQueries::kNowhere : cells.LandingAt(i);
      if (dest != FallQueries::kNowhere && !FallsStraightBack(cells.CellAt(i), cells.CellAt(dest)))
        straightSteps_.push_back({i, dest});
    }
}

bool TileManager::CheckDrop(const FallQueries& cells) {
  ReadSteps(cells);
  bool marked = false;
  for (const Step& s : straightSteps_) {
    // Both only read; the landing taking a piece is the rarer.
    if (!cells.TakesAt(s.to) || !cells.FallsOnPathAt(s.from)) continue;
    if (GameBlock* b = cells.PieceAt(s.from)) {
      b->IsDropped = true;
      marked = true;
    }
  }
  return marked;
}

bool TileManager::CheckDirectionDrop(EDirection side) {
  fall_.Refresh(this);
  return CheckDirectionDrop(side, fall_);
}

bool TileManager::CheckDirectionDrop(EDirection side, const FallQueries& cells) {
  ReadSteps(cells);
  const size_t n = cells.Size();
  auto takes = [&](int t) { return cells.TakesAt(t); };
  // Whether the column below a cell will move first: walking down, a cell that can take a block
  // comes before one that holds its piece. Every cell on one walk shares the answer, so it is
  // kept per cell and the walks stay linear in the column; a mark changes what cells can take,
  // so it forgets every kept answer.
  enum : int8_t { kUnknown = -1, kNo = 0, kYes = 1 };
  walkMemo_.assign(n, kUnknown);
  auto columnMovesFirst = [&](int from) {
    walked_.clear();
    bool moves = false;
    for (int t = from; t != FallQueries::kNowhere; t = cells.NextAt(t)) {
      if (walkMemo_[static_cast<size_t>(t)] != kUnknown) {
        moves = walkMemo_[static_cast<size_t>(t)] == kYes;
        break;
      }
      walked_.push_back(t);
      if (takes(t)) {
        moves = true;
        break;
      }
      if (!cells.FallsInPlaceAt(t)) break;
    }
    for (int t : walked_) walkMemo_[static_cast<size_t>(t)] = moves ? kYes : kNo;
    return moves;
  };
  bool marked = false;
  for (const Step& s : sideSteps_[side == EDirection::LEFT ? 0 : 1]) {
    // Every condition but the mark only reads, so the rarest one is asked first.
    const int i = s.from, target = s.to;
    if (!takes(target)) continue;
    if (!cells.FallsInPlaceAt(i)) continue;
    const int next = cells.NextAt(i);
    if (next != FallQueries::kNowhere && takes(next)) continue;
    if (columnMovesFirst(next)) continue;
    if (!NotBlockedAt(cells, s)) continue;
    if (GameBlock* occupant = cells.PieceAt(target); occupant && !occupant->IsDropped) continue;
    GameBlock* b = cells.PieceAt(i);
    if (!b) continue;
    GameTile* cell = cells.CellAt(i);
    cell->SideDropDirection = SideTarget(cell->DropDirection(), side);
    cell->IsSideDrop = true;
    cells.CellAt(target)->IsDroppedBlock = true;
    b->IsDropped = true;
    std::fill(walkMemo_.begin(), walkMemo_.end(), kUnknown);
    marked = true;
  }
  return marked;
}

bool TileManager::CheckNotBlockState(GameTile* targetTile, GameTile* basicTile, EDirection direction) {
  if (!targetTile || !basicTile) return false;
  // The cells are asked through the board's picture (read again only where a stack changed):
  // the walk up the column asks each cell twice.
  fall_.Refresh(this);
  return NotBlocked(fall_, targetTile, basicTile, direction);
}

TileManager::Step::Shape TileManager::SideShape(const FallQueries& cells, int target, int basic,
                                               EDirection direction) const {
  // NotBlocked by the picture's own indices (its path steps are the board's), up to where it
  // reads the stacks: the side pass asks it of many cells each step.
  GameTile* targetTile = cells.CellAt(target);
  GameTile* basicTile = cells.CellAt(basic);
  if (targetTile->TileKind() == ETileKind::START) return Step::kBlocked;
  const int aboveAt = cells.PreviousAt(target);
  if (aboveAt == FallQueries::kNowhere) return Step::kOpen;
  GameTile* above = cells.CellAt(aboveAt);
  const int belowAt = cells.NextAt(basic);
  auto barred = [&](const GameTile* x, EDirection d) { return CheckBarricade(x->Matrix(), d); };
  if (belowAt != FallQueries::kNowhere) {
    GameTile* below = cells.CellAt(belowAt);
    if ((barred(basicTile, direction) && barred(below, direction)) ||
        (barred(above, above->DropDirection()) && barred(below, direction)))
      return Step::kBlocked;
  }
  if (above->TileKind() == ETileKind::VOID) return Step::kOpen;
  if (barred(basicTile, basicTile->DropDirection()) && barred(above, above->DropDirection())) return Step::kBlocked;
  if (barred(basicTile, basicTile->DropDirection()) && barred(basicTile, direction)) return Step::kBlocked;
  return Step::kAsk;
}

bool TileManager::NotBlockedAt(const FallQueries& cells, const Step& step) const {
  if (!cells.TakesAt(step.to) || step.shape == Step::kBlocked) return false;
  if (step.shape == Step::kOpen) return true;
  int c = cells.PreviousAt(step.to);
  for (size_t guard = Tiles().size() + 1; cells.CellAt(c)->TileKind() != ETileKind::START; --guard) {
    if (cells.FallsOnPathAt(c)) return false;  // the target will be fed from above
    if (cells.PieceAt(c)) return true;         // the feed is stopped
    c = cells.PreviousAt(c);
    if (c == FallQueries::kNowhere || guard == 0) return true;
  }
  GameBlock* piece = cells.PieceAt(c);
  if ((piece && !piece->IsDropAble()) || !cells.FallsInPlaceAt(c)) return true;
  GameBlock* top = cells.CellAt(c)->GetTopBlockOrNull();
  return top && !top->Property().moveProperty.AnotherDrop;
}

bool TileManager::NotBlocked(const FallQueries& cells, GameTile* targetTile, GameTile* basicTile,
                             EDirection direction) const {
  if (!targetTile || !basicTile) return false;
  if (!cells.Takes(targetTile) || targetTile->TileKind() == ETileKind::START) return false;
  const PathIndex paths(*this);
  GameTile* above = paths.Previous(targetTile);
  if (!above) return true;
  GameTile* below = paths.Next(basicTile);
  auto barred = [&](const GameTile* x, EDirection d) { return CheckBarricade(x->Matrix(), d); };
  if (below && ((barred(basicTile, direction) && barred(below, direction)) ||
                (barred(above, above->DropDirection()) && barred(below, direction))))
    return false;
  if (above->TileKind() == ETileKind::VOID) return true;
  if (barred(basicTile, basicTile->DropDirection()) && barred(above, above->DropDirection())) return false;
  if (barred(basicTile, basicTile->DropDirection()) && barred(basicTile, direction)) return false;
  GameTile* c = above;
  // A path never repeats a cell, so the walk up is bounded by the board.
  for (size_t guard = Tiles().size() + 1; c->TileKind() != ETileKind::START; --guard) {
    if (cells.FallsOnPath(c)) return false;  // the target will be fed from above
    if (cells.Piece(c)) return true;         // the feed is stopped
    c = paths.Previous(c);
    if (!c || guard == 0) return true;
  }
  GameBlock* piece = cells.Piece(c);
  const int at = cells.Slot(c);
  const bool fallsInPlace = at == FallQueries::kNowhere ? c->IsDropAble(EDirection::NONE) : cells.FallsInPlaceAt(at);
  if ((piece && !piece->IsDropAble()) || !fallsInPlace) return true;
  GameBlock* top = c->GetTopBlockOrNull();
  return top && !top->Property().moveProperty.AnotherDrop;
}

bool TileManager::DropCheck() {
  // The passes only set marks, so one reading of the stacks serves all five. Each mark needs a
  // cell that can take a piece; on a board without one every pass would only read.
  fall_.Refresh(this);
  // A check that marked nothing wrote nothing, so on a board in the same state it would mark
  // nothing again: the pop state's check is often followed by the drop state's on such a board.
  if (checkIdleAt_ && *checkIdleAt_ == StateNow()) return false;
  auto idle = [&] {
    checkIdleAt_ = StateNow();
    return false;
  };
  bool anyTakes = false;
  for (size_t i = 0; i < fall_.Size() && !anyTakes; ++i) anyTakes = fall_.TakesAt(static_cast<int>(i));
  if (!anyTakes) return idle();
  const bool s1 = SideDrops();
  const bool s2 = CheckDrop(fall_);
  // A pass that marks nothing writes nothing: after two such, the side passes would read the
  // board exactly as the first ones did and mark nothing again.
  if (!s1 && !s2) return idle();
  checkIdleAt_.reset();
  const bool s3 = SideDrops();
  return s1 || s2 || s3;
}

TileManager::BoardState TileManager::StateNow() const {
  return {fall_.Changes(), blocks::DropMark::Changes(), GameBlock::CellChanges()};
}

bool TileManager::SideDrops() {
  if (sidesIdleAt_ && *sidesIdleAt_ == StateNow()) return false;
  const bool marked = CheckDirectionDrop(EDirection::LEFT, fall_) || CheckDirectionDrop(EDirection::RIGHT, fall_);
  if (marked) sidesIdleAt_.reset();
  else sidesIdleAt_ = StateNow();
  return marked;
}

void TileManager::Drop() {
  // Most cells of the waves hold pieces with nowhere to go, which the board's picture tells
  // without reading their stacks; a cell it cannot vouch for is asked itself.
  fall_.Refresh(this);
  const FallQueries::Since since = FallQueries::Now();
  auto visit = [&](GameTile* cell) { wave_.push_back({cell, fall_.Slot(cell)}); };
  wave_.clear();
  nextWave_.clear();
  dropLeft_.clear();
  for (const auto& h : endTiles)
    if (GameTile* t = h.Get()) visit(t);
  // A stage file without END cells would hold every piece in place for good; the lowest cell of
  // each path stands in (the set-up has logged the fault).
  if (endTiles.empty())
    for (const auto& path : endToStartTiles)
      if (!path.empty())
        if (GameTile* t = path.front().Get()) visit(t);
  // Each wave is one row further up the paths; no path is longer than the board.
  const size_t waves = Tiles().size() + 1;
  ReadWaves(waves);
  if (!waveOrder_.valid) {
    DropWaves(waves, since);
    return;
  }
  // While nothing retires and no rules change, the waves climb the picture's paths, so their
  // cells are the ones laid out for this shape: only a cell that may move is asked.
  const std::vector<int>& order = waveOrder_.cells;
  const std::vector<size_t>& starts = waveOrder_.starts;
  // A cell that surely goes straight is moved without reading its stack and way again.
  const bool vouched = fall_.Scene() == this;
  fall_.BeginStep(since);
  for (size_t w = 0, pos = 0; w + 1 < starts.size(); ++w)
    for (; pos < starts[w + 1]; ++pos) {
      const int i = order[pos];
      const FallQueries::Goes goes = fall_.InStep(i);
      if (goes == FallQueries::Goes::kNo) continue;
      GameTile* cell = fall_.CellAt(i);
      GameBlock* moved = nullptr;
      if (!vouched || goes != FallQueries::Goes::kStraight) {
        moved = cell->Drop(&dropLeft_);
      } else if (const FallQueries::Straight m = fall_.StraightAt(i); !m.mover) {
        moved = cell->DropToward(cell->DropDirection(), &dropLeft_);
      } else if (!m.fallsBack) {
        // The picture knows the way and the piece: neither the links nor the stack are walked.
        moved = cell->DropStraight(m.mover, m.target, m.throughLadders, &dropLeft_);
      }
      if (moved) dropLeft_.emplace_back(moved, cell);
      fall_.NoteStepWrites();
      if (FallQueries::Holds(since)) continue;
      // From here on nothing the picture says is sure: the rest of this wave and the waves above
      // it are walked as the board's paths lead, as if from the start.
      wave_.clear();
      nextWave_.clear();
      for (size_t k = starts[w]; k < pos; ++k)
        if (const int up = fall_.PreviousAt(order[k]); up != FallQueries::kNowhere)
          nextWave_.push_back({fall_.CellAt(up), up});
      const PathIndex paths(*this);
      if (GameTile* up = paths.Previous(cell)) nextWave_.push_back({up, fall_.Slot(up)});
      for (size_t k = pos + 1; k < starts[w + 1]; ++k) wave_.push_back({fall_.CellAt(order[k]), order[k]});
      DropWaves(waves - w, since, true);
      return;
    }
}

void TileManager::ReadWaves(size_t waves) {
  // The first wave is made afresh each step, so a changed list of END cells is seen at once.
  WaveOrder& o = waveOrder_;
  bool same = o.valid && o.shape == fall_.ShapeReads() && o.waves == waves && o.starts.size() >= 2 &&
              o.starts[1] == wave_.size();
  for (size_t k = 0; same && k < wave_.size(); ++k) same = o.cells[k] == wave_[k].second;
  if (same) return;
  o = WaveOrder{};
  o.shape = fall_.ShapeReads();
  o.waves = waves;
  std::vector<int> at, up;
  for (const auto& [cell, i] : wave_) {
    if (i == FallQueries::kNowhere) return;  // a cell past the picture: walked as it comes
    at.push_back(i);
  }
  for (size_t w = 0; !at.empty() && w < waves; ++w) {
    o.starts.push_back(o.cells.size());
    up.clear();
    for (const int i : at) {
      o.cells.push_back(i);
      if (const int p = fall_.PreviousAt(i); p != FallQueries::kNowhere) up.push_back(p);
    }
    at.swap(up);
  }
  o.starts.push_back(o.cells.size());
  o.valid = true;
}

void TileManager::DropWaves(size_t waves, const FallQueries::Since& since, bool midWave) {
  const PathIndex paths(*this);
  for (size_t guard = waves; !wave_.empty() && guard > 0; --guard) {
    if (!midWave) nextWave_.clear();
    midWave = false;
    for (const auto& [cell, i] : wave_) {
      if (i == FallQueries::kNowhere || !fall_.StaysPut(i, since))
        if (GameBlock* moved = cell->Drop(&dropLeft_)) dropLeft_.emplace_back(moved, cell);
      if (i != FallQueries::kNowhere && FallQueries::Holds(since)) {
        if (const int up = fall_.PreviousAt(i); up != FallQueries::kNowhere) nextWave_.push_back({fall_.CellAt(up), up});
      } else if (GameTile* up = paths.Previous(cell)) {
        nextWave_.push_back({up, fall_.Slot(up)});
      }
    }
    wave_.swap(nextWave_);
  }
}

bool TileManager::IsAbleToCreateBlock() const {
  for (const auto& h : startTiles)
    if (GameTile* t = h.Get(); t && t->IsCreateBlock()) return true;
  return false;
}

void TileManager::CreateBlock() {
  auto* stage = StageManager::GetInstance();
  auto* bm = blocks::BlockManager::GetInstance();
  auto& rng = engine::Random::Game();

  // Drop relics enter first, one per pass at most; the second kind wins when both are due.
  if (bm && stage) {
    auto due = [&](EID id, int cool) { return stage->IsMissionBeing(id) && !stage->IsMissionClear(id) && cool < 1; };
    EID relic = EID::NONE;
    if (due(EID::DROP_RELIC2, bm->RelicCoolTime2)) relic = EID::DROP_RELIC2;
    else if (due(EID::DROP_RELIC1, bm->RelicCoolTime1)) relic = EID::DROP_RELIC1;
    if (relic != EID::NONE) {
      std::vector<GameTile*> open;
      for (const auto& h : startTiles)
        if (GameTile* t = h.Get(); t && t->IsCreateBlock() && !t->IsSpecialTile) open.push_back(t);
      if (!open.empty()) {
        GameTile* at = open[static_cast<size_t>(rng.Range(0, static_cast<int>(open.size())))];
        if (MakeBlock(at, relic, EColor::NONE, 1, 0))
          (relic == EID::DROP_RELIC2 ? bm->RelicCoolTime2 : bm->RelicCoolTime1) = 2;
      }
    }
  }

  auto* tables = SpecialTileItemList::GetInstance();
  const bool stageClear = stage && stage->IsStageClear();
  for (const auto& h : startTiles) {
    GameTile* cell = h.Get();
    if (!cell || !cell->IsCreateBlock()) continue;
    BlockInfoRef pick = stage ? stage->GetBlockInfo() : nullptr;
    if (!pick) continue;

    if (!cell->IsSpecialTile) {
      const int colours = stage->GetBlockColorCount();
      EColor colour = pick->color;
      if (static_cast<int>(colour) >= colours) colour = static_cast<EColor>(rng.Range(0, colours));
      MakeBlock(cell, pick->ID, colour, 1, pick->ETC);
      continue;
    }

    const std::vector<SpecialItemStatus>* table = tables ? tables->GetSpecialItems(cell->SpecialTileValue) : nullptr;
    const bool relicCell = cell->SpecialTileValue == 1 || cell->SpecialTileValue == 2;
    if (!relicCell) {
      BlockInfo result = *pick;
      if (table)
        if (const SpecialItemStatus* e = Roll(*table, -1); e && !stageClear)
          result = BlockInfo(e->blockInfo.ID, EntryColour(e->blockInfo, *pick), e->blockInfo.HP, e->blockInfo.ETC);
      if (GameBlock* b = MakeBlock(cell, result.ID, result.color, result.HP, result.ETC); b && bm)
        bm->AttachSpecialDummy(b);
      continue;
    }

    if (!table) {
      MakeBlock(cell, pick->ID, pick->color, 1, 0);
      continue;
    }
    BlockInfo result = *pick;
    const int counter = std::max(GetDropRelicCount, 0);
    if (const SpecialItemStatus* e = Roll(*table, counter);
        e && !(stage && stage->IsMissionClear(EID::DROP_RELIC3)) && !stageClear)
      result = BlockInfo(e->blockInfo.ID, EntryColour(e->blockInfo, *pick), e->blockInfo.HP, e->blockInfo.ETC);
    if (stage && stage->IsMissionBeing(EID::DROP_RELIC3)) {
      const int threshold = std::max(1, MissionRemaining(stage, EID::DROP_RELIC3) / 2);
      const int onBoard = bm ? static_cast<int>(bm->GetBlocksToUseID(EID::DROP_RELIC3).size()) : 0;
      if (onBoard >= threshold) {
        GetDropRelicCount = 0;
        if (result.ID == EID::DROP_RELIC3 || stageClear) result = *pick;
      }
    } else if (result.ID == EID::DROP_RELIC3 || stageClear) {
      result = *pick;
    }
    if (result.ID == EID::DROP_RELIC3) GetDropRelicCount = 0;
    MakeBlock(cell, result.ID, result.color, result.HP, result.ETC);
  }
}

void TileManager::DropTest() {
  if (CheckDrop()) Drop();
}

void TileManager::CreateBlockTest() {
  if (IsAbleToCreateBlock()) CreateBlock();
}

}  // namespace board
