/*
 * Grows lava and bandage by one hit point at a time. SpreadBookkeeping compares the hit points on
 * the board with the running counts in ObstacleLogic: a lower total means the player did damage,
 * so that kind rests, otherwise it may grow. GrowLava and GrowBandage then either cover a
 * neighbouring cell with a new block of 1 or thicken an existing one, and raise the count to
 * match.
 */
#include "blocks/ObstacleSpread.h"

#include <algorithm>
#include <functional>

#include "blocks/BlockManager.h"
#include "blocks/ObLavaCreator.h"
#include "board/GameTile.h"
#include "board/ObstacleLogic.h"
#include "board/TileManager.h"
#include "engine/core/Random.h"
#include "foundation/SoundManager.h"

namespace blocks {

using board::EDirection;
using board::ETileKind;
using board::GameTile;
using board::ObstacleLogic;

namespace {

using CellTest = std::function<bool(GameTile* source, GameTile* target, EDirection d)>;

bool Playable(const GameTile* t) { return t->TileKind() != ETileKind::LADDER && t->TileKind() != ETileKind::VOID; }

// With no board to ask, the way counts as open.
bool NoBarricade(GameTile* source, EDirection d) {
  auto* board = board::TileManager::GetInstance();
  return !(board && board->CheckBarricade(source->Matrix(), d));
}

EBlockKind KindOf(BlockManager& bm, const GameBlock* b) { return b ? bm.GetBlockKind(b->ID()) : EBlockKind::NONE; }

// In order of preference: an empty cell, a plain piece that can pop with nothing on top, then a
// bomb, which may have a block on top. The lambdas hold bm by reference, so the list must not
// outlive it.
std::vector<CellTest> LavaTests(BlockManager& bm) {
  return {
      [](GameTile* s, GameTile* t, EDirection d) {
        return Playable(t) && !t->NormalBlock() && !t->GetTopBlockOrNull() && NoBarricade(s, d);
      },
      [&bm](GameTile* s, GameTile* t, EDirection d) {
        return Playable(t) && KindOf(bm, t->NormalBlock()) == EBlockKind::NORMAL && !t->GetTopBlockOrNull() &&
               t->IsPopAble() && NoBarricade(s, d);
      },
      [&bm](GameTile* s, GameTile* t, EDirection d) {
        return Playable(t) && KindOf(bm, t->NormalBlock()) == EBlockKind::BOMB && NoBarricade(s, d);
      },
  };
}

// Bandage needs a piece to wrap: an empty cell has kind NONE and fails both tests. Barricades do
// not stop it, as neither test asks about them.
std::vector<CellTest> BandageTests(BlockManager& bm) {
  return {
      [&bm](GameTile*, GameTile* t, EDirection) {
        return KindOf(bm, t->NormalBlock()) == EBlockKind::NORMAL && !t->GetTopBlockOrNull() && t->IsPopAble();
      },
      [&bm](GameTile*, GameTile* t, EDirection) {
        return KindOf(bm, t->NormalBlock()) == EBlockKind::BOMB && !t->GetTopBlockOrNull();
      },
  };
}

struct Target {
  GameTile* cell = nullptr;
  EDirection direction = EDirection::NONE;
};

// The candidate of the last source that has one, test by test.
Target NeighbourSearch(const std::vector<engine::Handle<GameBlock>>& sources, const std::vector<CellTest>& tests) {
  // A later test is tried only when no source passed the earlier one, so lava covers a bomb only
  // when no empty cell or plain piece is in reach.
  for (const auto& test : tests) {
    Target found;
    for (const auto& h : sources) {
      GameBlock* src = h.Get();
      GameTile* cell = src ? src->GetTile() : nullptr;
      // Skips sources that have died or lost their cell since the lists were taken.
      if (!cell) continue;
      std::vector<EDirection> dirs{EDirection::LEFT, EDirection::RIGHT, EDirection::UP, EDirection::DOWN};
      while (!dirs.empty()) {
        // Draws directions without putting them back, so each is tried at most once per source.
        // The index relies on Range leaving out its upper bound.
        const int i = engine::Random::Range(0, static_cast<int>(dirs.size()));
        const EDirection d = dirs[i];
        dirs.erase(dirs.begin() + i);
        GameTile* n = cell->GetConnectTileOrNull(d);
        if (n && test(cell, n, d)) {
          found = {n, d};
          break;
        }
      }
    }
    if (found.cell) return found;
  }
  return {};
}

const char* DirectionName(EDirection d) {
  switch (d) {
    case EDirection::UP: return "UP";
    case EDirection::LEFT: return "LEFT";
    case EDirection::RIGHT: return "RIGHT";
    case EDirection::DOWN: return "DOWN";
    default: return nullptr;
  }
}

int Total(const std::vector<engine::Handle<GameBlock>>& list) {
  int n = 0;
  for (const auto& h : list)
    if (GameBlock* b = h.Get()) n += b->HP();
  return n;
}

// Lava takes the place of the piece it covers (the making clears the piece off its layer).
GameBlock* MakeLavaOn(BlockManager& bm, GameTile* cell) { return bm.CreateBlockOn(cell, EID::LAVA, EColor::NONE, 1, 0); }

// A negative newHp means one more than now; otherwise only blocks at 1 qualify and are set to
// newHp. Lava passes 1 and 2, so 1 becomes 2; bandage passes 3 and -1, so 1 to 3 become 2 to 4.
// Both raise by exactly one, which is why count rises by one. False means nothing could be raised.
bool Thicken(const std::vector<engine::Handle<GameBlock>>& list, int maxHpToRaise, int newHp, int& count) {
  std::vector<GameBlock*> pick;
  for (const auto& h : list)
    if (GameBlock* b = h.Get(); b && b->GetTile() && b->HP() <= maxHpToRaise && (newHp < 0 ? true : b->HP() == 1))
      pick.push_back(b);
  if (pick.empty()) return false;
  GameBlock* b = pick[engine::Random::Range(0, static_cast<int>(pick.size()))];
  b->SetHP(newHp < 0 ? b->HP() + 1 : newHp);
  b->ApplySprite();
  ++count;
  return true;
}

}  // namespace

SpreadDecision SpreadBookkeeping(BlockManager& bm, const SpreadLists& lists) {
  const int lavaTotal = Total(lists.lava);
  const int bandageTotal = Total(lists.bandage);
  if (lists.lava.empty() && !lists.lavaCreators.empty()) {
    bool anyHit = false;
    // One marked creator holds back the seeding for all of them. The loop runs to its end so that
    // every mark is used up together. Marks are not touched while lava exists, so a hit taken then
    // still costs a seeding later.
    for (const auto& h : lists.lavaCreators)
      if (auto* c = dynamic_cast<ObLavaCreator*>(h.Get()); c && c->IsDamaged) {
        c->IsDamaged = false;
        anyHit = true;
      }
    if (!anyHit) {
      Target t = NeighbourSearch(lists.lavaCreators, LavaTests(bm));
      if (t.cell)
        if (GameBlock* lava = MakeLavaOn(bm, t.cell)) {
          lava->SetAnimTrigger("Scale");
          ++ObstacleLogic::LavaCount;
        }
    }
  }
  SpreadDecision d;
  // A count of 5 against a total of 4 becomes 4 and lava rests; a total of 5 lets it grow. The
  // total predates the seeding above, so a first lava gives 0 against at least 1 and does not
  // spread in the same step.
  if (lavaTotal < ObstacleLogic::LavaCount) ObstacleLogic::LavaCount = lavaTotal;
  else d.lavaGrows = true;
  if (bandageTotal < ObstacleLogic::BandageCount) ObstacleLogic::BandageCount = bandageTotal;
  else d.bandageGrows = true;
  return d;
}

void GrowLava(BlockManager& bm, const SpreadLists& lists) {
  // From a count of 21 on, thickening comes first, and lava spreads only when no block at 1 is
  // left.
  if (ObstacleLogic::LavaCount > 20 && Thicken(lists.lava, 1, 2, ObstacleLogic::LavaCount)) return;
  Target t = NeighbourSearch(lists.lava, LavaTests(bm));
  if (t.cell) {
    if (GameBlock* lava = MakeLavaOn(bm, t.cell)) {
      lava->SetAnimTrigger("Scale");
      if (const char* name = DirectionName(t.direction)) lava->SetAnimBool(name, true);
      ++ObstacleLogic::LavaCount;
    }
    // A found cell ends the step even if no block could be made there; the count then stays as it
    // was.
    return;
  }
  // Boxed in on all sides, lava thickens whatever its count.
  Thicken(lists.lava, 1, 2, ObstacleLogic::LavaCount);
}

void GrowBandage(BlockManager& bm, const SpreadLists& lists) {
  // The same scheme as lava, but thickening takes over from a count of 31 and can bring a block up
  // to 4.
  if (ObstacleLogic::BandageCount > 30 && Thicken(lists.bandage, 3, -1, ObstacleLogic::BandageCount)) return;
  Target t = NeighbourSearch(lists.bandage, BandageTests(bm));
  if (t.cell) {
    if (GameBlock* bandage = bm.CreateBlockOn(t.cell, EID::BANDAGE, EColor::NONE, 1, 0)) {
      bandage->SetAnimTrigger("Scale");
      if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->BandageCreate, 0.5f);
      if (const char* name = DirectionName(t.direction)) bandage->SetAnimBool(name, true);
      ++ObstacleLogic::BandageCount;
    }
    return;
  }
  Thicken(lists.bandage, 3, -1, ObstacleLogic::BandageCount);
}

}  // namespace blocks
