// The blast side of a board cell: rays registered on a centre cell become rings that its routine
// hits one every 0.065 s, stopped ray by ray by anti-bomb blocks and carrying jam along; and the
// cell-level hits every pop goes through (blast, side, bomb side and floor pops), jam spreading
// and the entry of every combination-sized effect.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/DirectionTile.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Routine.h"
#include "foundation/DataContainer.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"
#include "presentation/BombEffects.h"
#include "presentation/GameUI.h"

namespace board {

using blocks::BlockManager;
using blocks::DirectionTile;
using blocks::ECombine;
using blocks::EColor;
using blocks::EDepth;
using blocks::EID;
using blocks::GameBlock;

namespace {

constexpr float kRingInterval = 0.065f;
// Only has to exceed the longest line on the board: the walks along a ray stop by themselves at
// the first missing or hidden cell.
constexpr int kToEdge = 99;

// Whether the stage-clear ceremony is running: blasts then stay silent in the hand.
bool IsStageClearCeremony() {
  auto* stage = board::StageManager::GetInstance();
  const presentation::GameUI* ui = stage ? stage->GetUI() : nullptr;
  return ui && ui->IsStageClear();
}

void Vibrate() {
  if (IsStageClearCeremony()) return;
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Vibration();
}

// Null counts as hidden, so the result of a step can be passed in unchecked. With no board
// manager, every existing cell counts as shown.
bool Visible(const GameTile* cell) {
  auto* board = TileManager::GetInstance();
  return cell && (!board || board->IsPreViewTile(cell));
}

GameTile* Step(GameTile* cell, EDirection d) { return cell ? cell->GetConnectTileOrNull(d) : nullptr; }

// The strict comparison keeps the first of several blocks at the same depth; an empty cell gives
// null.
GameBlock* HighestBlock(const GameTile& cell) {
  GameBlock* best = nullptr;
  for (GameBlock* b : cell.Blocks())
    if (!best || static_cast<int>(b->Property().depth) > static_cast<int>(best->Property().depth)) best = b;
  return best;
}

// The cells of one ray: its start cell and onward, at most `count` cells, up to the edge of the
// map or of the shown window.
GameTile::CellList RayCells(const DirectionTile& ray) {
  // The start cell uses up one of the count, so a ray of count 4 covers its start and three cells
  // beyond it.
  GameTile::CellList cells;
  GameTile* cell = ray.tile.Get();
  for (int i = 0; cell && i < ray.count; ++i) {
    if (!Visible(cell)) break;
    cells.emplace_back(cell);
    cell = Step(cell, ray.direction);
  }
  return cells;
}

bool Contains(const GameTile::CellList& cells, const GameTile* cell) {
  return std::any_of(cells.begin(), cells.end(), [&](const auto& h) { return h.Refers(cell); });
}

// Collects the rays of one shape around a cell. Add drops a null start, so a shape beside the edge
// of the map just loses the rays that would begin outside it.
struct RayBuilder {
  GameTile* c;
  std::vector<DirectionTile> rays;
  void Add(EDirection d, GameTile* start, int count) {
    if (start) rays.push_back({d, engine::Handle<GameTile>(start), count});
  }
  GameTile* At(EDirection d) const { return Step(c, d); }
  void AllEight(int count) {
    for (EDirection d : {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT, EDirection::UP_LEFT,
                         EDirection::UP_RIGHT, EDirection::DOWN_LEFT, EDirection::DOWN_RIGHT})
      Add(d, c, count);
  }
  // A rhombus of the given reach: straight rays one longer than the reach, short diagonals,
  // and rays from the four neighbours.
  void Rhombus(int reach) {
    // With reach 3 the straight rays get count 4 and cover three cells past the centre, the
    // diagonals get 2 and cover one, and the rays from the neighbours get 3 and fill the cells
    // that lie two steps one way and one the other. Together these are the cells within three
    // steps of the centre, 25 with the centre itself.
    for (EDirection d : {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT}) Add(d, c, reach + 1);
    for (EDirection d : {EDirection::UP_LEFT, EDirection::UP_RIGHT, EDirection::DOWN_LEFT, EDirection::DOWN_RIGHT})
      Add(d, c, reach - 1);
    GameTile *l = At(EDirection::LEFT), *r = At(EDirection::RIGHT), *u = At(EDirection::UP), *dn = At(EDirection::DOWN);
    Add(EDirection::UP, l, reach);
    Add(EDirection::DOWN, l, reach);
    Add(EDirection::UP, r, reach);
    Add(EDirection::DOWN, r, reach);
    Add(EDirection::LEFT, dn, reach);
    Add(EDirection::RIGHT, dn, reach);
    Add(EDirection::LEFT, u, reach);
    Add(EDirection::RIGHT, u, reach);
  }
};

std::vector<DirectionTile> RaysOf(GameTile* c, EID id) {
  RayBuilder b{c, {}};
  switch (id) {
    case EID::HORIZONTAL:
      b.Add(EDirection::LEFT, c, kToEdge);
      b.Add(EDirection::RIGHT, c, kToEdge);
      break;
    case EID::VERTICAL:
      b.Add(EDirection::UP, c, kToEdge);
      b.Add(EDirection::DOWN, c, kToEdge);
      break;
    case EID::RHOMBUS: b.Rhombus(3); break;
    case EID::X:
      for (EDirection d : {EDirection::UP_LEFT, EDirection::UP_RIGHT, EDirection::DOWN_LEFT, EDirection::DOWN_RIGHT})
        b.Add(d, c, kToEdge);
      break;
    // Count 2 is the centre plus one cell in each direction, a block of three by three.
    case EID::FIZZ: b.AllEight(2); break;
    default: break;
  }
  return b.rays;
}

std::vector<DirectionTile> RaysOf(GameTile* c, ECombine combine) {
  RayBuilder b{c, {}};
  GameTile *l = b.At(EDirection::LEFT), *r = b.At(EDirection::RIGHT), *u = b.At(EDirection::UP),
           *dn = b.At(EDirection::DOWN);
  switch (combine) {
    case ECombine::CROSS:
      for (EDirection d : {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT}) b.Add(d, c, kToEdge);
      break;
    case ECombine::ASTERISK: b.AllEight(kToEdge); break;
    case ECombine::BIG_CROSS:
      for (EDirection d : {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT}) b.Add(d, c, kToEdge);
      b.Add(EDirection::UP, l, kToEdge);
      b.Add(EDirection::DOWN, l, kToEdge);
      b.Add(EDirection::UP, r, kToEdge);
      b.Add(EDirection::DOWN, r, kToEdge);
      b.Add(EDirection::RIGHT, dn, kToEdge);
      b.Add(EDirection::LEFT, dn, kToEdge);
      b.Add(EDirection::LEFT, u, kToEdge);
      b.Add(EDirection::RIGHT, u, kToEdge);
      break;
    case ECombine::BIG_X:
      // The ring walk begins one step beyond a ray's start, so the diagonals begun at the four
      // neighbours do not put those neighbours on a ring. These short rays do that; the hit itself
      // comes through the diagonal rays, whose cell lists include their start.
      for (EDirection d : {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT}) b.Add(d, c, 1);
      for (EDirection d : {EDirection::UP_LEFT, EDirection::UP_RIGHT, EDirection::DOWN_LEFT, EDirection::DOWN_RIGHT})
        b.Add(d, c, kToEdge);
      b.Add(EDirection::UP_LEFT, l, kToEdge);
      b.Add(EDirection::DOWN_LEFT, l, kToEdge);
      b.Add(EDirection::UP_RIGHT, r, kToEdge);
      b.Add(EDirection::DOWN_RIGHT, r, kToEdge);
      b.Add(EDirection::DOWN_LEFT, dn, kToEdge);
      b.Add(EDirection::DOWN_RIGHT, dn, kToEdge);
      b.Add(EDirection::UP_LEFT, u, kToEdge);
      b.Add(EDirection::UP_RIGHT, u, kToEdge);
      break;
    case ECombine::BIG_RHOMBUS: b.Rhombus(4); break;
    case ECombine::X_X: {
      b.AllEight(kToEdge);
      GameTile* u2 = Step(u, EDirection::UP);
      GameTile* d2 = Step(dn, EDirection::DOWN);
      GameTile* r2 = Step(r, EDirection::RIGHT);
      GameTile* l2 = Step(l, EDirection::LEFT);
      b.Add(EDirection::RIGHT, u2, 1);
      b.Add(EDirection::LEFT, u2, 1);
      b.Add(EDirection::RIGHT, d2, 1);
      b.Add(EDirection::LEFT, d2, 1);
      b.Add(EDirection::UP, r2, 1);
      b.Add(EDirection::DOWN, r2, 1);
      b.Add(EDirection::UP, l2, 1);
      b.Add(EDirection::DOWN, l2, 1);
      break;
    }
    // A ray without direction is a marker and not a path. The cell lists leave it out, and
    // HitRingCell takes it, when it is the sole shield entry, as the sign to hit ring cells
    // without a ray test.
    case ECombine::RAINBOW_RAINBOW: b.Add(EDirection::NONE, c, kToEdge); break;
    default: break;
  }
  return b.rays;
}

template <class List, class Key>
bool HasKey(const List& list, const Key& key) {
  return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == key; });
}

// A ray that is already registered keeps the jam flag it got first: registering it again neither
// adds jam to it nor takes jam away.
void AddRays(GameTile& cell, const std::vector<DirectionTile>& rays, bool jam) {
  for (const DirectionTile& ray : rays)
    if (!HasKey(cell.jamTiles, ray)) cell.jamTiles.emplace_back(ray, jam);
  for (const DirectionTile& ray : rays)
    if (std::find(cell.shieldDirectionTiles.begin(), cell.shieldDirectionTiles.end(), ray) ==
        cell.shieldDirectionTiles.end())
      cell.shieldDirectionTiles.push_back(ray);
}

bool IsDoubleRainbowOnly(const std::vector<DirectionTile>& rays) {
  return rays.size() == 1 && rays.front().direction == EDirection::NONE;
}

// One cell of a ring, hit through the rays that cover it.
void HitRingCell(GameTile& centre, GameTile& cell) {
  int jamRay = -1;
  bool jamStops = false, jamStarts = false;
  for (size_t i = 0; i < centre.rocketJamTiles.size(); ++i) {
    auto& [cells, carries] = centre.rocketJamTiles[i];
    if (!Contains(cells, &cell)) continue;
    // A carrying ray lays jam here and loses it if the cell holds a jam hater; a ray without jam
    // picks it up from a free jam cell. Over the cells plain, jam, plain, a ray that starts
    // without jam leaves the first as it is and lays jam on the third.
    if (carries) {
      cell.RegisterJamPop();
      if (cell.IsJamHateBlock()) {
        jamRay = static_cast<int>(i);
        jamStops = true;
      }
    } else if (cell.IsFreeJam()) {
      jamRay = static_cast<int>(i);
      jamStarts = true;
    }
  }
  if (centre.jamTiles.size() == 1 && centre.jamTiles.front().first.direction == EDirection::NONE) cell.RegisterJamPop();

  // Read before the hit, because BombPop may remove the very block that has the flag, and the ray
  // would then run on.
  const bool antiBomb = cell.IsAntiBomb();
  if (IsDoubleRainbowOnly(centre.shieldDirectionTiles)) {
    cell.BombPop();
  } else {
    // Being on a ring is not enough: the cell must lie on a ray that is still live. The ring walk
    // goes one cell further than the ray lists, so a lone ray of count 2 queues two different
    // cells but hits just the nearer one.
    for (auto& [cells, live] : centre.shieldTileLists)
      if (live && Contains(cells, &cell)) cell.BombPop();
  }
  if (jamRay >= 0) {
    if (jamStops) centre.rocketJamTiles[jamRay].second = false;
    if (jamStarts) centre.rocketJamTiles[jamRay].second = true;
  }
  if (antiBomb) {
    // The anti-bomb cell has had its own hit above; stopping the ray spares the cells on later
    // rings. Where several rays cross here, the one listed last is stopped.
    for (auto it = centre.shieldTileLists.rbegin(); it != centre.shieldTileLists.rend(); ++it)
      if (Contains(it->first, &cell)) {
        it->second = false;
        break;
      }
  }
}

// Takes a handle because the cell can be gone after a wait, so it is resolved again each time.
// When two blasts wait on one cell, the first routine finds a count of 2, lowers it and leaves;
// the second finds 1 and hits the rings.
engine::Routine BlastRoutine(engine::Handle<GameTile> self) {
  co_await engine::WaitUntil([] { return presentation::AnimationManager::AnimCount <= 0; });
  GameTile* centre = self.Get();
  if (!centre) co_return;
  // Comes before the count test, so a blast that has joined another still hits the floor under the
  // centre.
  centre->RegisterFloorPop();
  if (centre->BombingCount() != 1) {
    // Another blast joined this cell while it waited: the routine that finds the count at 1
    // hits the rings of both.
    centre->SetBombing(false);
    co_return;
  }
  Vibrate();
  for (size_t r = 0;; ++r) {
    centre = self.Get();
    if (!centre) co_return;
    // The size is read anew on each pass, so rings added to this cell while the loop runs are
    // taken in. The ring is copied below, so growth of the list does not disturb the one being
    // hit.
    if (r >= centre->bombPopList.size()) break;
    const GameTile::CellList ring = centre->bombPopList[r];
    for (const auto& h : ring) {
      GameTile* cell = h.Get();
      if (!cell || !self.Get()) continue;
      HitRingCell(*centre, *cell);
    }
    co_await engine::WaitSeconds(kRingInterval);
  }
  // Emptied before the count is lowered: RegisterBombPop lets a new blast in at count 0, and that
  // blast must not inherit old rays, rings or stopped flags.
  centre->bombPopList.clear();
  centre->rocketJamTiles.clear();
  centre->shieldDirectionTiles.clear();
  centre->shieldTileLists.clear();
  centre->jamTiles.clear();
  centre->SetBombing(false);
}

engine::Vec2 CellSize() {
  auto* board = TileManager::GetInstance();
  return board ? board->TileSize() : engine::Vec2{0.8f, 0.8f};
}

}  // namespace

void GameTile::RegisterBombPop(GameBlock* block) {
  // A cell that is already blasting refuses another blast of this kind. RegisterCombinePop has no
  // such test, so a combination can join a running one.
  if (BombingCount() != 0 || !block) return;
  SetBombing(true);
  presentation::BombEffects::ShowBomb(block->ID(), block->Color(), GetPosition());
  RegisterBombStartTile(block->ID());
  StartCoroutine(BlastRoutine(engine::Handle<GameTile>(this)));
}

void GameTile::RegisterBombStartTile(EID id) {
  const std::vector<DirectionTile> rays = RaysOf(this, id);
  if (id == EID::RHOMBUS)
    if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->BombCircle, 0.5f);
  if (rays.empty()) return;
  // A centre that is itself free jam makes its newly registered rays carry jam from the start.
  AddRays(*this, rays, IsFreeJam());
  RegisterBombTile(rays);
}

void GameTile::RegisterBombStartTile(ECombine combine) {
  const std::vector<DirectionTile> rays = RaysOf(this, combine);
  if (rays.empty()) return;
  auto* bm = BlockManager::GetInstance();
  const bool combineJam = bm && bm->hasJamInCombine;
  if (combine == ECombine::RAINBOW_RAINBOW) {
    // The marker enters the jam list just when the combination brought jam. If it is the sole
    // entry there, HitRingCell tries to lay jam on each ring cell it hits.
    if (combineJam && !HasKey(jamTiles, rays.front())) jamTiles.emplace_back(rays.front(), true);
    if (std::find(shieldDirectionTiles.begin(), shieldDirectionTiles.end(), rays.front()) == shieldDirectionTiles.end())
      shieldDirectionTiles.push_back(rays.front());
    RegisterDoubleBombTile(rays);
    return;
  }
  AddRays(*this, rays, IsFreeJam() || combineJam);
  RegisterBombTile(rays);
}

void GameTile::RegisterBombTile(const std::vector<DirectionTile>& dTiles) {
  for (const auto& [ray, jam] : jamTiles)
    if (ray.direction != EDirection::NONE) rocketJamTiles.emplace_back(RayCells(ray), jam);
  for (const DirectionTile& ray : shieldDirectionTiles)
    if (ray.direction != EDirection::NONE) shieldTileLists.emplace_back(RayCells(ray), true);

  std::vector<DirectionTile> frontier;
  CellList ring;
  for (const DirectionTile& ray : dTiles) {
    if (ray.count <= 0) continue;
    GameTile* next = Step(ray.tile.Get(), ray.direction);
    if (!next || !Visible(next)) continue;
    ring.emplace_back(next);
    frontier.push_back({ray.direction, engine::Handle<GameTile>(next), ray.count - 1});
  }
  bombPopList.push_back(ring);
  // One pass queues one ring and moves each ray a cell on. The loop ends because the count falls
  // with every step and a missing or hidden cell drops its ray.
  while (!frontier.empty()) {
    CellList nextRing;
    std::vector<DirectionTile> nextFrontier;
    for (const DirectionTile& e : frontier) {
      nextRing.push_back(e.tile);
      if (e.count <= 0) continue;
      GameTile* next = Step(e.tile.Get(), e.direction);
      if (next && Visible(next)) nextFrontier.push_back({e.direction, engine::Handle<GameTile>(next), e.count - 1});
    }
    bombPopList.push_back(std::move(nextRing));
    frontier = std::move(nextFrontier);
  }
}

void GameTile::RegisterDoubleBombTile(const std::vector<DirectionTile>& dTiles) {
  if (dTiles.empty()) return;
  GameTile* centre = dTiles.front().tile.Get();
  if (!centre) return;
  std::vector<engine::Vec3> pair;
  if (auto* bm = BlockManager::GetInstance())
    for (GameTile* t : bm->GetCombineTiles()) pair.push_back(t->GetPosition());
  presentation::BombEffects::ShowBomb(ECombine::RAINBOW_RAINBOW, EColor::NONE, GetPosition(), CellSize(), pair);
  centre->IsDoubleRainbow = true;
  // A breadth-first flood through eight directions: on an open board the first ring has 8 cells,
  // the second 16 and the third 24. Cells are marked when queued, not when visited, so two
  // neighbours cannot queue the same cell twice.
  std::vector<GameTile*> frontier{centre};
  while (!frontier.empty()) {
    CellList ring;
    std::vector<GameTile*> next;
    for (GameTile* cell : frontier) {
      for (EDirection d : {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN, EDirection::UP_LEFT,
                           EDirection::UP_RIGHT, EDirection::DOWN_LEFT, EDirection::DOWN_RIGHT}) {
        GameTile* n = cell->GetConnectTileOrNull(d);
        if (!n || n->IsDoubleRainbow || !Visible(n)) continue;
        n->IsDoubleRainbow = true;
        ring.emplace_back(n);
        next.push_back(n);
      }
    }
    bombPopList.push_back(std::move(ring));
    frontier = std::move(next);
  }
  // The centre lies on no ring, so no hit would free its mark; a later flood must pass it.
  centre->IsDoubleRainbow = false;
}

void GameTile::BombPop() {
  // Cleared even when the damage test below returns, because a mark left behind would make the
  // next double rainbow flood skip this cell.
  IsDoubleRainbow = false;
  if (IsDamagedThisTurn) return;
  // Just the block of greatest depth takes the hit, so a cover shields what lies under it.
  if (GameBlock* top = HighestBlock(*this)) {
    top->BombPop();
  } else if (auto* sm = foundation::SoundManager::GetInstance()) {
    sm->PlayGeneralBlockSfx(sm->block_Match, 0.5f);
  }
}

void GameTile::SidePop(EColor color, EDirection direction) {
  if (IsDamagedThisTurn) return;
  if (GameBlock* top = HighestBlock(*this)) top->SidePop(color, direction);
}

void GameTile::RegisterSidePop(EColor color) {
  for (EDirection d : {EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT, EDirection::UP})
    if (GameTile* n = GetConnectTileOrNull(d)) n->SidePop(color, d);
}

void GameTile::BombSidePop() {
  if (IsDamagedThisTurn) return;
  if (GameBlock* top = HighestBlock(*this)) top->BombSidePop();
}

void GameTile::RegisterBombSidePop() {
  for (EDirection d : {EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT, EDirection::UP})
    if (GameTile* n = GetConnectTileOrNull(d)) n->BombSidePop();
}

void GameTile::RegisterFloorPop() {
  // BombPop reaches the highest block alone, so a breakable floor under other blocks needs this
  // way of its own. It does not look at IsDamagedThisTurn, and the last matching block is the one
  // hit.
  GameBlock* floor = nullptr;
  for (GameBlock* b : Blocks())
    if (b->Property().depth == EDepth::FLOOR && b->Property().popProperty.Break) floor = b;
  if (floor) floor->BombPop();
}

bool GameTile::IsAntiBomb() const {
  for (GameBlock* b : Blocks())
    if (b->Property().popProperty.AntiBomb) return true;
  return false;
}

bool GameTile::IsJamHateBlock() const {
  for (GameBlock* b : Blocks())
    if (BlockManager::IsJamHater(b->ID())) return true;
  return false;
}

bool GameTile::IsFreeJam() const {
  bool jam = false;
  for (GameBlock* b : Blocks()) {
    // A jam hater on any layer overrules jam, so the loop cannot stop at the first jam it finds.
    if (BlockManager::IsJamHater(b->ID())) return false;
    if (b->ID() == EID::JAM) jam = true;
  }
  return jam;
}

void GameTile::RegisterJamPop() {
  if (TileKind() == ETileKind::VOID || TileKind() == ETileKind::LADDER) return;
  auto* data = foundation::DataContainer::GetInstance();
  const blocks::BlockProperty* rules = data ? data->GetObstacleDataOrNULL(EID::JAM) : nullptr;
  const EDepth jamLayer = rules ? rules->depth : EDepth::FLOOR;
  for (GameBlock* b : Blocks()) {
    // This also keeps the jam mission from counting a cell again: while jam lies here, later calls
    // leave before CollectMission.
    if (b->ID() == EID::JAM || BlockManager::IsJamHater(b->ID())) return;
    // Jam never pushes another block off its own layer: a gold, tablet floor or gear cell
    // keeps its floor block, which would otherwise leave the cell uncleared and its mission
    // out of reach.
    if (b->Property().depth == jamLayer) return;
  }
  auto* bm = BlockManager::GetInstance();
  GameBlock* jam = bm ? bm->GetGameBlockOrNull(EID::JAM) : nullptr;
  if (!jam) return;
  jam->Init();
  jam->Setting(EColor::NONE, EID::JAM, 1, 0);
  jam->SetProperty(rules);
  jam->ApplySprite();
  jam->SetTile(this);
  AddBlock(jam);
  jam->SetPosition(this);
  if (auto* stage = StageManager::GetInstance()) stage->CollectMission(EID::JAM, EColor::NONE, GetPosition(), 0);
}

void GameTile::RegisterCombinePop(ECombine combine, EColor color) {
  auto* bm = BlockManager::GetInstance();
  const bool jam = bm && bm->hasJamInCombine;
  const int c = static_cast<int>(combine);
  if (c >= 1 && c <= 11) {
    EID target = EID::NONE;
    switch (combine) {
      case ECombine::RAINBOW_NORMAL: target = EID::NORMAL; break;
      case ECombine::RAINBOW_DIRECTION: target = EID::HORIZONTAL; break;
      case ECombine::RAINBOW_RHOMBUS: target = EID::RHOMBUS; break;
      case ECombine::RAINBOW_X: target = EID::X; break;
      default: break;
    }
    // Rainbow combinations that have a target kind are handed to the BlockManager and start no
    // blast here; NONE means the combination blasts from this cell.
    if (target != EID::NONE) {
      if (GameBlock* piece = NormalBlock(); piece && bm) bm->RegisterRainbow(color, target, piece, jam);
    } else {
      SetBombing(true);
      // The double rainbow gets its effect in RegisterDoubleBombTile, which also passes the
      // positions of the combined cells; showing it here too would play it twice.
      if (combine != ECombine::RAINBOW_RAINBOW)
        presentation::BombEffects::ShowBomb(combine, color, GetPosition(), CellSize());
      RegisterBombStartTile(combine);
      StartCoroutine(BlastRoutine(engine::Handle<GameTile>(this)));
    }
  }
  // Reset last, because RegisterBombStartTile reads the flag above, and outside the range test, so
  // jam does not leak into the next combination.
  if (bm) bm->hasJamInCombine = false;
}

}  // namespace board
