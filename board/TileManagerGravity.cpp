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

// The diagonal a side pass slides toward, named as if the fall pointed down.
EDirection SideTarget(EDirection drop, EDirection side) {
  const bool left = side == EDirection::LEFT;
  switch (drop) {
    case EDirection::UP: return left ? EDirection::UP_RIGHT : EDirection::UP_LEFT;
    case EDirection::LEFT: return left ? EDirection::UP_LEFT : EDirection::DOWN_LEFT;
    case EDirection::RIGHT: return left ? EDirection::DOWN_RIGHT : EDirection::UP_RIGHT;
    case EDirection::DOWN: return left ? EDirection::DOWN_LEFT : EDirection::DOWN_RIGHT;
    default: return left ? EDirection::NONE : EDirection::RIGHT;
  }
}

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

bool TileManager::CheckDrop() {
  bool marked = false;
  for (const auto& path : endToStartTiles) {
    for (size_t i = 1; i < path.size(); ++i) {
      GameTile* cell = path[i].Get();
      if (!cell || !cell->IsDropAble(cell->DropDirection())) continue;
      GameTile* dest = cell->ExitTile();
      if (!dest) dest = GetConnectedTileOrNull(cell->Matrix(), cell->DropDirection());
      dest = GameTile::PassLadders(dest);
      if (!dest || !dest->IsDroppedAble()) continue;
      if (GameBlock* b = cell->NormalBlock()) {
        b->IsDropped = true;
        marked = true;
      }
    }
  }
  return marked;
}

bool TileManager::CheckDirectionDrop(EDirection side) {
  const PathIndex paths(*this);
  // The walks down the paths ask the same cells again and again. Within one pass a cell's
  // "can fall in place" holds still (unless it leads into a tunnel, whose exit may change), and
  // its "can take a block" changes only when the pass marks the cell's own piece; both are read
  // once per cell and the marked cell is read afresh.
  enum : int8_t { kUnknown = -1, kNo = 0, kYes = 1 };
  std::vector<int8_t> fallMemo(static_cast<size_t>(std::max(Width() * Height(), 0)), kUnknown);
  std::vector<int8_t> takeMemo(fallMemo.size(), kUnknown);
  auto slot = [&](const GameTile* t) -> int {
    const CellPos m = t->Matrix();
    if (m.x < 0 || m.y < 0 || m.x >= Width() || m.y >= Height()) return -1;
    return m.y * Width() + m.x;
  };
  auto canFallInPlace = [&](GameTile* t) {
    const int k = slot(t);
    if (k < 0 || t->ExitTile()) return t->IsDropAble(EDirection::NONE);
    int8_t& v = fallMemo[static_cast<size_t>(k)];
    if (v == kUnknown) v = t->IsDropAble(EDirection::NONE) ? kYes : kNo;
    return v == kYes;
  };
  auto canTake = [&](GameTile* t) {
    const int k = slot(t);
    if (k < 0) return t->IsDroppedAble();
    int8_t& v = takeMemo[static_cast<size_t>(k)];
    if (v == kUnknown) v = t->IsDroppedAble() ? kYes : kNo;
    return v == kYes;
  };
  // Whether the column below a cell will move first: walking down, a cell that can take a block
  // comes before one that holds its piece. Every cell on one walk shares the answer, so it is
  // kept per cell and the walks stay linear in the column; a mark changes what cells can take,
  // so it forgets every kept answer.
  std::vector<int8_t> walkMemo(fallMemo.size(), kUnknown);
  std::vector<GameTile*> walked;
  auto columnMovesFirst = [&](GameTile* from) {
    walked.clear();
    bool moves = false;
    for (GameTile* t = from; t; t = paths.Next(t)) {
      const int k = slot(t);
      if (k >= 0 && walkMemo[static_cast<size_t>(k)] != kUnknown) {
        moves = walkMemo[static_cast<size_t>(k)] == kYes;
        break;
      }
      walked.push_back(t);
      if (canTake(t)) {
        moves = true;
        break;
      }
      if (!canFallInPlace(t)) break;
    }
    for (GameTile* t : walked)
      if (const int k = slot(t); k >= 0) walkMemo[static_cast<size_t>(k)] = moves ? kYes : kNo;
    return moves;
  };
  bool marked = false;
  for (const auto& path : endToStartTiles) {
    for (const auto& h : path) {
      GameTile* cell = h.Get();
      if (!cell || !canFallInPlace(cell)) continue;
      GameTile* next = paths.Next(cell);
      if (next && canTake(next)) continue;
      if (columnMovesFirst(next)) continue;
      const EDirection diagonal = SideTarget(cell->DropDirection(), side);
      GameTile* target = cell->GetConnectTileOrNull(diagonal);
      if (!target || !canTake(target) || !CheckNotBlockState(target, cell, side)) continue;
      if (GameBlock* occupant = target->NormalBlock(); occupant && !occupant->IsDropped) continue;
      GameBlock* b = cell->NormalBlock();
      if (!b) continue;
      cell->SideDropDirection = diagonal;
      cell->IsSideDrop = true;
      target->IsDroppedBlock = true;
      b->IsDropped = true;
      if (const int k = slot(cell); k >= 0) takeMemo[static_cast<size_t>(k)] = kUnknown;
      std::fill(walkMemo.begin(), walkMemo.end(), kUnknown);
      marked = true;
    }
  }
  return marked;
}

bool TileManager::CheckNotBlockState(GameTile* targetTile, GameTile* basicTile, EDirection direction) {
  if (!targetTile || !basicTile) return false;
  if (!targetTile->IsDroppedAble() || targetTile->TileKind() == ETileKind::START) return false;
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
    if (c->IsDropAble(c->DropDirection())) return false;  // the target will be fed from above
    if (c->NormalBlock()) return true;                    // the feed is stopped
    c = paths.Previous(c);
    if (!c || guard == 0) return true;
  }
  GameBlock* piece = c->NormalBlock();
  if ((piece && !piece->IsDropAble()) || !c->IsDropAble(EDirection::NONE)) return true;
  GameBlock* top = c->GetTopBlockOrNull();
  return top && !top->Property().moveProperty.AnotherDrop;
}

bool TileManager::DropCheck() {
  const bool s1 = CheckDirectionDrop(EDirection::LEFT) || CheckDirectionDrop(EDirection::RIGHT);
  const bool s2 = CheckDrop();
  const bool s3 = CheckDirectionDrop(EDirection::LEFT) || CheckDirectionDrop(EDirection::RIGHT);
  return s1 || s2 || s3;
}

void TileManager::Drop() {
  const PathIndex paths(*this);
  std::vector<GameTile*> wave;
  for (const auto& h : endTiles)
    if (GameTile* t = h.Get()) wave.push_back(t);
  // A stage file without END cells would hold every piece in place for good; the lowest cell of
  // each path stands in (the set-up has logged the fault).
  if (endTiles.empty())
    for (const auto& path : endToStartTiles)
      if (!path.empty())
        if (GameTile* t = path.front().Get()) wave.push_back(t);
  std::vector<GameTile*> next;
  // Each wave is one row further up the paths; no path is longer than the board.
  for (size_t guard = Tiles().size() + 1; !wave.empty() && guard > 0; --guard) {
    next.clear();
    for (GameTile* cell : wave) {
      cell->Drop();
      if (GameTile* up = paths.Previous(cell)) next.push_back(up);
    }
    wave.swap(next);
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
