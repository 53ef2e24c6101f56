/*
 * Turns a stage record into linked cells and drop paths, then answers look-ups on them. A build
 * runs in one order: codes become cells, cells are linked, objects are placed, paths are walked,
 * and only then may the opening passes deal. tileGrid_ serves look-ups by position and tileOrder_
 * serves sweeps over the cells; both refer to the same cells. The path index is made from
 * endToStartTiles on first need and shared by the step and reach queries. A build adds to the cell
 * and path lists without emptying them, so Clear has to run between two boards.
 */
#include "board/TileManager.h"

#include "presentation/CameraWork.h"

#include <algorithm>
#include <limits>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/ObjectPlacement.h"
#include "board/StageManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/DataContainer.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/StageMapData.h"

namespace board {

using blocks::GameBlock;
using engine::Handle;

void TileManager::GameStart() {
  isMultiCameraWorkEnd_ = true;
  shuffleOn_ = false;
  IsRailEnd = true;
  preMapNumber = 0;
}

// A stage manager's record is used even when it is null, which gives an empty board. The data
// container is asked by stage number only when there is no manager.
void TileManager::SettingTile() {
  auto* stage = StageManager::GetInstance();
  const foundation::StageMapData* record = stage ? stage->CurrentRecordOrNull() : nullptr;
  if (!stage) {
    if (auto* data = foundation::DataContainer::GetInstance())
      record = data->GetMapDataOrNULL(StageManager::StageNumber);
  }
  SettingTileFrom(record);
}

// Counts empty rows and columns inward from each edge, at most four a side, so the middle line is
// never tested. With two empty rows at the top and one at the bottom, by is 2 - 1 = 1 and the
// caller lifts the board by half a cell. A wholly empty map gives 4 - 4 = 0 both ways.
CellOffset TileManager::GetTileBalence(const foundation::StageMapData* record) {
  if (!record) return {0, 0};
  auto code = [&](int r, int c) {
    size_t i = static_cast<size_t>(r * 9 + c);
    return i < record->tiles.size() ? record->tiles[i] : 30;  // a missing code counts as used
  };
  // The remainder of a negative number is negative in C++, so -3 is brought to 7 before the
  // comparison.
  auto voidCode = [](int v) { return ((v % 10) + 10) % 10 == static_cast<int>(ETileKind::VOID); };
  auto rowEmpty = [&](int r) {
    for (int c = 0; c < 9; ++c)
      if (!voidCode(code(r, c))) return false;
    return true;
  };
  auto colEmpty = [&](int c) {
    for (int r = 0; r < 9; ++r)
      if (!voidCode(code(r, c))) return false;
    return true;
  };
  int bx = 0, by = 0;
  for (int r = 0; r <= 3 && rowEmpty(r); ++r) ++by;
  for (int r = 8; r >= 5 && rowEmpty(r); --r) --by;
  for (int c = 0; c <= 3 && colEmpty(c); ++c) --bx;
  for (int c = 8; c >= 5 && colEmpty(c); --c) ++bx;
  return {bx, by};
}

void TileManager::SettingTileFrom(const foundation::StageMapData* record, bool openingPasses) {
  // Set afresh on each build, so the centring shift added below never piles up from one stage to
  // the next.
  tileStartPosition = {cameraPositionValue.x - 3.2f, 2.84f};
  tileSize = {tileSpriteSize.x * 0.01f, tileSpriteSize.y * 0.01f};
  width_ = height_ = 0;

  if (record) {
    multimapOrder = record->multimapOrder;
    if (multimapOrder.size() == 1) {
      CellOffset b = GetTileBalence(record);
      tileStartPosition.x += 0.5f * tileSize.x * b.dx;
      tileStartPosition.y += 0.5f * tileSize.y * b.dy;
    }
    // The tens digit picks the window's column and the ones digit its row: 12 puts the left top
    // cell at (1 * 9, 2 * 9) = (9, 18). An empty order starts at (0, 0).
    int first = multimapOrder.empty() ? 0 : multimapOrder[0];
    preViewMap_leftTopTile_matrix = {(first / 10) * kWindow, (first % 10) * kWindow};
    map99Matrix = {record->mapSize / 10, record->mapSize % 10};
    const int w = record->Width(), h = record->Height();
    // A refused size leaves width_ and height_ at 0, and the steps after the loop still run, on a
    // board without cells.
    if (w <= 0 || h <= 0 || w > 99 || h > 99) {
      engine::Log::Warning("TileManager: stage ", record->stageNum, " has a board size of ", record->mapSize,
                           "; no cell is made");
    } else {
      if (static_cast<int>(record->tiles.size()) < w * h)
        engine::Log::Warning("TileManager: stage ", record->stageNum, " lists ", record->tiles.size(), " of ", w * h,
                             " cells; the missing ones are made VOID");
      width_ = w;
      height_ = h;
      auto* pool = foundation::DynamicObjectPool::GetInstance();
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          engine::GameObject* obj = pool ? pool->GetObjectForType("GameTile", true) : nullptr;
          if (!obj) {
            obj = engine::GameObject::Create("GameTile", &gameObject());
            obj->AddComponent<GameTile>();
          }
          GameTile* cell = obj->GetComponent<GameTile>();
          // A pooled object without a GameTile leaves its place in the grid empty, so look-ups
          // there return null.
          if (!cell) continue;
          // Rows count downward while the world's y grows upward, hence the minus.
          obj->transform().SetPosition({tileStartPosition.x + tileSize.x * x, tileStartPosition.y - tileSize.y * y, 0});
          const size_t i = static_cast<size_t>(y * w + x);
          int c = i < record->tiles.size() ? record->tiles[i] : static_cast<int>(ETileKind::VOID) + 30;
          if (c < 0 || c >= 40) {
            engine::Log::Warning("TileManager: cell (", x, ",", y, ") has code ", c, "; made a VOID cell");
            c = static_cast<int>(ETileKind::VOID) + 30;
          }
          // The tens digit is the drop direction and the ones digit the kind: 24 gives direction 2
          // and kind 4. The range check above keeps the direction within 0 to 3. A kind past
          // LADDER becomes VOID but keeps its direction.
          int d = c / 10;
          int kind = c - 10 * d;
          if (kind > static_cast<int>(ETileKind::LADDER)) {
            engine::Log::Warning("TileManager: cell (", x, ",", y, ") has kind ", kind, "; made a VOID cell");
            kind = static_cast<int>(ETileKind::VOID);
          }
          cell->Setting({x, y}, static_cast<ETileKind>(kind), static_cast<EDirection>(d));
          PutTile({x, y}, cell);
          tileOrder_.emplace_back(cell);
          if (d != static_cast<int>(EDirection::DOWN)) isAnotherDirection = true;
          if (cell->TileKind() == ETileKind::END) endTiles.emplace_back(cell);
          if (cell->TileKind() == ETileKind::START) startTiles.emplace_back(cell);
        }
      }
    }
  } else {
    engine::Log::Warning("TileManager: no stage record; the board is empty");
  }

  // The order matters: linking needs the whole grid filled, and the path walk follows the links
  // made here as well as the tunnel exits and entrances the cells hold by then.
  ConnectTile();
  ObjectPlacement(*this).SettingBlock(record);
  ConnectEndToStartTile();
  if (endTiles.empty() && !endToStartTiles.empty())
    engine::Log::Warning("TileManager: stage ", StageManager::StageNumber,
                         " has no END cell; the lowest cell of each drop path takes its place");
  // Recolour ready matches and deal a board with a move before the first frame shows it.
  if (openingPasses) RunOpeningPasses();
  settingBlockList.clear();
  // Set for a null record or a refused size too, so it tells that the layout has run, not that
  // there are cells.
  built_ = true;
  if (isAnotherDirection) ShowGravity();
}

// Links the cells in one full pass and runs LineSetting in a second, so that no cell sets its
// lines while a neighbour is still unlinked. A side with no neighbour is left as it was. The
// version moves on so that whatever was worked out from the old shape is read again.
void TileManager::ConnectTile() {
  ++shapeVersion_;
  for (const auto& h : tileOrder_) {
    GameTile* cell = h.Get();
    if (!cell) continue;
    for (int d = 0; d < 8; ++d)
      if (GameTile* n = GetConnectedTileOrNull(cell->Matrix(), static_cast<EDirection>(d)))
        cell->ConnectTile(n, static_cast<EDirection>(d));
  }
  for (const auto& h : tileOrder_)
    if (GameTile* cell = h.Get()) cell->LineSetting();
}

bool TileManager::IsExistEndToStartTile(const GameTile* tile) const {
  for (const auto& path : endToStartTiles)
    for (const auto& h : path)
      if (h.Refers(tile)) return true;
  return false;
}

// Builds the paths in two passes. The first walks down from each START and turns the result round,
// so that index 0 is the downstream end. The second climbs from each END that no path holds yet,
// which already gives that order and needs no reversal.
void TileManager::ConnectEndToStartTile() {
  pathSlotsValid_ = false;
  ++shapeVersion_;
  std::vector<const GameTile*> visited;
  // Shared by all the START walks, so a path stops where it would run into an earlier one. If the
  // first START's column passes through cell a and a second START drops into a, the second path
  // ends just above a.
  auto seen = [&](const GameTile* t) { return std::find(visited.begin(), visited.end(), t) != visited.end(); };
  for (const auto& sh : startTiles) {
    GameTile* current = sh.Get();
    if (!current) continue;
    std::vector<Handle<GameTile>> path;
    auto inPath = [&](const GameTile* t) {
      for (const auto& h : path)
        if (h.Refers(t)) return true;
      return false;
    };
    while (current) {
      // The starting cell is not tested against earlier paths, so a START that another path has
      // already crossed still gets a path holding at least itself.
      if (!inPath(current)) {
        path.emplace_back(current);
        visited.push_back(current);
      }
      if (current->TileKind() == ETileKind::END) break;
      // A tunnel exit goes before the neighbour in the drop direction, since a piece in such a
      // cell leaves through the tunnel.
      GameTile* next = current->ExitTile();
      if (!next) next = GameTile::PassLadders(current->GetConnectTileOrNull(current->DropDirection()));
      if (!next || next->TileKind() == ETileKind::VOID || seen(next)) break;
      current = next;
    }
    std::reverse(path.begin(), path.end());
    endToStartTiles.push_back(std::move(path));
  }
  for (const auto& eh : endTiles) {
    GameTile* current = eh.Get();
    if (!current || IsExistEndToStartTile(current)) continue;
    std::vector<Handle<GameTile>> path;
    // The climb keeps no record of the cells it has passed, so the step limit is what ends it if
    // the links form a ring.
    for (int steps = 0; current && steps < 1000; ++steps) {
      path.emplace_back(current);
      GameTile* up = nullptr;
      if (GameTile* entrance = current->EntranceTile()) {
        // A step up is taken only if the upper cell really leads back here. When an entrance
        // exists but does not lead back, the climb ends and the neighbour above is not tried.
        if (entrance->ExitTile() == current) up = entrance;
      } else if (GameTile* above = current->GetConnectTileOrNull(current->ReverseDirection())) {
        if (above->GetConnectTileOrNull(above->DropDirection()) == current) up = above;
      }
      current = up;
    }
    endToStartTiles.push_back(std::move(path));
  }
}

GameTile* TileManager::GetTileOrNull(CellPos position) const {
  if (position.x < 0 || position.y < 0 || position.x >= gridWidth_ || position.y >= gridHeight_) return nullptr;
  return tileGrid_[static_cast<size_t>(position.y * gridWidth_ + position.x)].Get();
}

// Grows the table when the place lies beyond it, and re-lays the old rows because a new width
// moves their indices: going from 3 to 4 wide, cell (1, 2) moves from 2 * 3 + 1 = 7 to 2 * 4 + 1 =
// 9. Coordinates must be zero or more.
void TileManager::PutTile(CellPos position, GameTile* cell) {
  if (position.x >= gridWidth_ || position.y >= gridHeight_) {
    const int w = std::max(gridWidth_, position.x + 1), h = std::max(gridHeight_, position.y + 1);
    std::vector<engine::Handle<GameTile>> grid(static_cast<size_t>(w * h));
    for (int y = 0; y < gridHeight_; ++y)
      for (int x = 0; x < gridWidth_; ++x)
        grid[static_cast<size_t>(y * w + x)] = tileGrid_[static_cast<size_t>(y * gridWidth_ + x)];
    tileGrid_.swap(grid);
    gridWidth_ = w;
    gridHeight_ = h;
  }
  tileGrid_[static_cast<size_t>(position.y * gridWidth_ + position.x)] = cell;
}

// Gives the origin for a place without a cell, which a caller can't tell from a cell standing
// there.
engine::Vec3 TileManager::GetTilePosition(CellPos position) const {
  GameTile* t = GetTileOrNull(position);
  return t ? t->GetPosition() : engine::Vec3{0, 0, 0};
}

// Null also when the starting place has no cell, even if the place it points to has one.
GameTile* TileManager::GetConnectedTileOrNull(CellPos position, EDirection direction) const {
  if (!GetTileOrNull(position)) return nullptr;
  return GetTileOrNull(position + OffsetOf(direction));
}

// A horizontal barricade is keyed by the cell below it and a vertical one by the cell to its
// right, so both sides find the same entry: DOWN from (2, 3) and UP from (2, 4) both look up (2,
// 4). Diagonals are never blocked here.
bool TileManager::CheckBarricade(CellPos p, EDirection direction) const {
  auto has = [](const std::map<CellPos, Handle<engine::GameObject>>& m, CellPos k) { return !m.empty() && m.count(k) > 0; };
  switch (direction) {
    case EDirection::UP: return has(barricadesHorizontalObjs, p);
    case EDirection::DOWN: return has(barricadesHorizontalObjs, {p.x, p.y + 1});
    case EDirection::LEFT: return has(barricadesVerticalObjs, p);
    case EDirection::RIGHT: return has(barricadesVerticalObjs, {p.x + 1, p.y});
    default: return false;
  }
}

// Aims a little above the true middle: with cells 0.8 high the point lies 1.6 + 1.25 = 2.85 below
// the window's top row, where WindowCentre gives 3.2.
engine::Vec3 TileManager::WindowCameraPoint() const {
  const CellPos lt = preViewMap_leftTopTile_matrix;
  return {tileStartPosition.x + tileSize.x * (lt.x + 4), tileStartPosition.y + tileSize.y * (-lt.y - 2) - 1.25f, -10};
}

engine::Vec3 TileManager::WindowCentre() const {
  const CellPos lt = preViewMap_leftTopTile_matrix;
  return {tileStartPosition.x + tileSize.x * (lt.x + 4), tileStartPosition.y - tileSize.y * (lt.y + 4), 0};
}

void TileManager::SetCameraPosition(bool immediately) {
  engine::Camera* cam = mainCamera.Get();
  if (!cam) return;
  const engine::Vec3 p = WindowCameraPoint();
  if (immediately) {
    cam->transform().SetPosition(p);
  } else if (auto* work = cam->GetComponent<presentation::CameraWork>()) {
    // Swaps wait while it glides, and its end resolves the board again in the new window.
    work->Move({p.x, p.y}, 1.f);
  } else {
    engine::Tween::Move(&cam->gameObject(), p, 1.f);
  }
}

// The sweep over the cells is skipped when none was damaged, but the big objects are told of the
// end either way.
void TileManager::TileBombEnd() {
  if (GameTile::AnyDamagedThisTurn())
    for (const auto& h : tileOrder_)
      if (GameTile* t = h.Get()) t->IsDamagedThisTurn = false;
  for (auto& [big, list] : bigObjectDictionary)
    if (auto* b = big.Get()) b->EndBomb();
}

void TileManager::SwapReset() {
  for (const auto& h : tileOrder_)
    if (GameTile* t = h.Get()) t->IsSwap = false;
}

bool TileManager::IsBombing() const {
  if (!GameTile::AnyBombing()) return false;
  // The remembered index outlives the board it was found on, so it is checked against the current
  // list. A stale one costs only the full scan below.
  if (lastBombingAt_ < tileOrder_.size())
    if (GameTile* t = tileOrder_[lastBombingAt_].Get(); t && t->IsBombing()) return true;
  for (size_t i = 0; i < tileOrder_.size(); ++i)
    if (GameTile* t = tileOrder_[i].Get(); t && t->IsBombing()) {
      lastBombingAt_ = i;
      return true;
    }
  return false;
}

void TileManager::ClearBombCondition() {
  if (!GameTile::AnyBombActive()) return;
  for (const auto& h : tileOrder_)
    if (GameTile* t = h.Get()) t->IsBombActive = false;
}

std::string TileManager::GetTileSpriteOrNull(ETileKind kind) const {
  const int k = static_cast<int>(kind);
  return k >= 0 && k < static_cast<int>(tileSprites.size()) ? tileSprites[k] : std::string();
}

// The list is read in order and a block that is null or has no cell ends the search: a jam before
// such a block gives true, a jam after it is not seen.
bool TileManager::IsJamTiles(const std::vector<GameBlock*>& list) const {
  for (GameBlock* b : list) {
    GameTile* cell = b ? b->GetTile() : nullptr;
    if (!cell) return false;
    GameBlock* floor = cell->GetBlockOrNULL(blocks::EDepth::FLOOR);
    if (floor && floor->ID() == blocks::EID::JAM) return true;
  }
  return false;
}

namespace {
// A template so that const and non-const dictionaries both fit. The result points into the vector,
// so it must not be kept past an insertion or erase. If two entries held the same block, the later
// one would win.
template <class Dict>
auto FindBigOf(Dict& dict, const GameBlock* block) -> decltype(&dict.front()) {
  decltype(&dict.front()) found = nullptr;
  for (auto& entry : dict)
    for (const auto& h : entry.second)
      if (h.Refers(block)) found = &entry;
  return found;
}
}  // namespace

// A block that belongs to no big object, or stands in no cell, is ignored. The hit cell's position
// is passed on because the big object can cover several cells.
void TileManager::BigSidePop(GameBlock* block, blocks::EColor color, EDirection direction) {
  auto* entry = FindBigOf(bigObjectDictionary, block);
  if (!entry || !block->GetTile()) return;
  if (auto* big = entry->first.Get()) big->SidePop(color, direction, block->GetTile()->Matrix());
}

void TileManager::BigBombPop(GameBlock* block) {
  auto* entry = FindBigOf(bigObjectDictionary, block);
  if (!entry || !block->GetTile()) return;
  if (auto* big = entry->first.Get()) big->BombPop(block->GetTile()->Matrix());
}

// Takes the covering blocks out of their cells before dropping the entry. An object that is not in
// the dictionary is left alone.
void TileManager::BigClear(blocks::BigObject* bigObject) {
  for (auto it = bigObjectDictionary.begin(); it != bigObjectDictionary.end(); ++it) {
    if (!it->first.Refers(bigObject)) continue;
    for (const auto& h : it->second)
      if (GameBlock* b = h.Get()) {
        if (GameTile* cell = b->GetTile()) cell->RemoveBlock(b);
        b->Clear();
      }
    // The erase spoils the loop's iterator, so the function has to return without another turn of
    // the loop.
    bigObjectDictionary.erase(it);
    engine::GameObject::Destroy(&bigObject->gameObject());
    return;
  }
}

// Only forgets the tablet; its object is not destroyed here.
void TileManager::TabletClear(blocks::Tablet* tablet) {
  tablets.erase(std::remove_if(tablets.begin(), tablets.end(), [&](const auto& h) { return h.Refers(tablet); }),
                tablets.end());
}

// Relies on the entry's first block being the left top one, so whatever fills or reorders the list
// must keep it in front.
GameBlock* TileManager::GetLeftTopBlockInBigObjOrNull(blocks::BigObject* bigObject) const {
  for (const auto& [big, list] : bigObjectDictionary)
    if (big.Refers(bigObject)) return list.empty() ? nullptr : list.front().Get();
  return nullptr;
}

// An entry whose object is gone counts as finished, and so does an empty dictionary; otherwise a
// wait on this answer could never end.
bool TileManager::CheckEndBigAnim() const {
  for (const auto& [big, list] : bigObjectDictionary)
    if (auto* b = big.Get(); b && !b->IsEndAnim) return false;
  return true;
}

// Barricades and tunnel markers change whatever the position, while rails and big objects change
// only when theirs matches. Gears are handed the position to judge for themselves.
void TileManager::SetSpecialHighlight(bool value, CellPos position) {
  auto lift = [&](engine::GameObject* obj) {
    if (!obj) return;
    obj->SendMessage("HighlightInit");
    obj->SendMessage("SetHighlight", value ? 1 : 0);
  };
  for (auto& [k, h] : barricadesVerticalObjs) lift(h.Get());
  for (auto& [k, h] : barricadesHorizontalObjs) lift(h.Get());
  for (auto& h : tunnels) lift(h.Get());
  for (auto& [h, rec] : rails)
    if (rec.matrix == position) lift(h.Get());
  for (auto& [big, list] : bigObjectDictionary)
    if (auto* b = big.Get(); b && b->leftTop == position) b->SetHighlight(value);
  for (auto& g : gears)
    if (auto* gear = g.Get()) gear->SetHighlight(position, value);
}

// Works in two steps: gives each cell its place on the first path that holds it, then marks the
// cells the drop's waves will pass. The marking reads the places, so it can't come first.
void TileManager::IndexPaths() const {
  pathSlots_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), PathSlot{});
  for (size_t p = 0; p < endToStartTiles.size(); ++p) {
    const auto& path = endToStartTiles[p];
    for (size_t i = 0; i < path.size(); ++i) {
      const GameTile* t = path[i].Get();
      if (!t) continue;
      const CellPos m = t->Matrix();
      if (m.x < 0 || m.y < 0 || m.x >= width_ || m.y >= height_) continue;
      PathSlot& slot = pathSlots_[static_cast<size_t>(m.y * width_ + m.x)];
      if (slot.path < 0) slot = {static_cast<int>(p), static_cast<int>(i)};
    }
  }
  // The drop's waves start at the END cells (each path's lowest cell when there is none) and
  // climb from each cell to the one above it on the first path that holds that cell. A climb that
  // comes to a cell lying first on another path goes on up that path, not its own: an END's walk
  // that passes a START column's cells can leave cells above them that no wave visits, and those
  // must not read as falling (they would be sent every step and never moved).
  auto slotAt = [&](const GameTile* t) -> PathSlot* {
    if (!t) return nullptr;
    const CellPos m = t->Matrix();
    if (m.x < 0 || m.y < 0 || m.x >= width_ || m.y >= height_) return nullptr;
    PathSlot& slot = pathSlots_[static_cast<size_t>(m.y * width_ + m.x)];
    return slot.path < 0 ? nullptr : &slot;
  };
  // With path 0 as E, a, b and path 1 as F, a, c, cell a belongs to path 0 at index 1. A climb
  // from F reaches a and goes on to b, so c stays unreached unless another climb comes to it.
  auto climb = [&](const GameTile* t) {
    // Each cell is passed once: the climb above a reached cell has been made.
    for (PathSlot* slot = slotAt(t); slot && !slot->reached;) {
      slot->reached = true;
      const auto& path = endToStartTiles[static_cast<size_t>(slot->path)];
      const size_t up = static_cast<size_t>(slot->index) + 1;
      slot = up < path.size() ? slotAt(path[up].Get()) : nullptr;
    }
  };
  if (!endTiles.empty())
    for (const auto& h : endTiles) climb(h.Get());
  else
    for (const auto& path : endToStartTiles)
      if (!path.empty()) climb(path.front().Get());
  // Recorded so that PathSlotOf can notice a list that has been replaced or has grown.
  pathSlotsFor_ = endToStartTiles.data();
  pathSlotsCount_ = endToStartTiles.size();
  pathSlotsValid_ = true;
}

// Index 0 is the downstream end, so -1 steps toward the END and +1 toward the START. Both ends of
// a path give null, as does a cell on no path. A cell shared by several paths steps along the
// first.
GameTile* TileManager::PathStep(const GameTile* tile, int delta) const {
  const PathSlot* slot = PathSlotOf(tile);
  if (!slot) return nullptr;
  const auto& path = endToStartTiles[static_cast<size_t>(slot->path)];
  const int j = slot->index + delta;
  if (j < 0 || j >= static_cast<int>(path.size())) return nullptr;
  return path[static_cast<size_t>(j)].Get();
}

GameTile* TileManager::GetNextTileOrNull(const GameTile* tile) const { return PathStep(tile, -1); }

bool TileManager::DropReaches(const GameTile* tile) const {
  const PathSlot* slot = PathSlotOf(tile);
  return slot && slot->reached;
}

GameTile* TileManager::GetPreviousTileOrNull(const GameTile* tile) const { return PathStep(tile, +1); }

// Destroys the board's objects and empties the lists that refer to them, leaving the manager ready
// for another build.
void TileManager::Clear() {
  isMultiCameraWorkEnd_ = true;
  shuffleOn_ = false;
  IsRailEnd = true;
  settingBlockList.clear();
  startTiles.clear();
  endTiles.clear();
  for (auto& [big, list] : bigObjectDictionary) {
    list.clear();
    if (auto* b = big.Get()) engine::GameObject::Destroy(&b->gameObject());
  }
  bigObjectDictionary.clear();
  for (auto& h : tileOrder_)
    if (GameTile* t = h.Get()) {
      engine::GameObject::Destroy(&t->gameObject());
      t->Clear();
    }
  tileGrid_.clear();
  // With both sizes at 0, GetTileOrNull turns down any position before it can index the emptied
  // table.
  gridWidth_ = gridHeight_ = 0;
  tileOrder_.clear();
  endToStartTiles.clear();
  // Needed besides the address and length test: a cleared vector keeps its storage, so a new board
  // with as many paths could match both and be read through the old index.
  pathSlotsValid_ = false;
  ++shapeVersion_;
  for (auto& [h, rec] : connections)
    if (GameBlock* b = h.Get()) engine::GameObject::Destroy(&b->gameObject());
  connections.clear();
  connectionUnions.clear();
  for (auto& [k, h] : barricadesVerticalObjs) engine::GameObject::Destroy(h.Get());
  for (auto& [k, h] : barricadesHorizontalObjs) engine::GameObject::Destroy(h.Get());
  barricadesVerticalObjs.clear();
  barricadesHorizontalObjs.clear();
  for (auto& [h, rec] : rails) engine::GameObject::Destroy(h.Get());
  rails.clear();
  railUnions.clear();
  for (auto& g : gears)
    if (auto* gear = g.Get()) engine::GameObject::Destroy(&gear->gameObject());
  gears.clear();
  for (auto& h : etcObjects) engine::GameObject::Destroy(h.Get());
  etcObjects.clear();
  tablets.clear();
  tunnels.clear();
  preMapNumber = 0;
  width_ = height_ = 0;
  built_ = false;
  // Ends the routines still running on this manager, so that none goes on working with the board
  // just taken down.
  StopAllCoroutines();
}

}  // namespace board
