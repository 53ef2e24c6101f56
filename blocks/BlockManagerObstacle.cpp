// The block manager's obstacle phase (once per accepted move, after the board has settled), the
// opening of broken rainbow boxes, the placing of opened gift boxes' specials, the removal of
// invisible boxes and the relic cool-downs.
#include <algorithm>
#include <array>

#include "blocks/BlockManager.h"
#include "blocks/ObstacleFaction.h"
#include "blocks/ObstacleSpread.h"
#include "board/GameTile.h"
#include "board/ObstacleLogic.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Routine.h"
#include "foundation/DataContainer.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"
#include "presentation/ParticleManager.h"

namespace blocks {

using board::EDirection;
using board::ETileKind;
using board::GameTile;
using board::ObstacleLogic;
using board::TileManager;
using presentation::AnimationManager;

namespace {

using List = std::vector<engine::Handle<GameBlock>>;

// The kinds the obstacle phase acts on, each in list order, from one walk of the list.
struct PhaseKinds {
  SpreadLists spread;
  List chameleons, turnBoxes, doubles, factions, iceBombs, lavaBombs;
};

// The lists hold handles because earlier steps of the phase can clear blocks that later steps
// would visit. They are a snapshot: a block whose kind changes afterwards stays in its old list,
// which is why the bomb loops ask the ID again.
PhaseKinds TakeKinds(const BlockManager& bm) {
  PhaseKinds k;
  bm.ForEachBlock([&](GameBlock* b) {
    switch (b->ID()) {
      case EID::LAVA: k.spread.lava.emplace_back(b); break;
      case EID::BANDAGE: k.spread.bandage.emplace_back(b); break;
      case EID::CREATOR_LAVA: k.spread.lavaCreators.emplace_back(b); break;
      case EID::CHAMELEON: k.chameleons.emplace_back(b); break;
      case EID::TURN_BOX: k.turnBoxes.emplace_back(b); break;
      case EID::DOUBLE: k.doubles.emplace_back(b); break;
      case EID::FACTION: k.factions.emplace_back(b); break;
      case EID::TIMEBOMB_ICE: k.iceBombs.emplace_back(b); break;
      case EID::TIMEBOMB_LAVA: k.lavaBombs.emplace_back(b); break;
      default: break;
    }
  });
  return k;
}

// The clip is named by a pointer to member, so it is read from the sound manager only once one is
// known to exist; without a manager the call does nothing.
void PlaySound(const foundation::SoundManager::AudioClip foundation::SoundManager::*clip) {
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->*clip, 0.5f);
}

// A neighbour a time bomb may cover: on the board, playable, uncovered and not holding an obstacle.
bool BombReaches(BlockManager& bm, GameTile* n) {
  if (!n || n->TileKind() == ETileKind::LADDER || n->TileKind() == ETileKind::VOID) return false;
  if (n->GetTopBlockOrNull()) return false;
  GameBlock* normal = n->NormalBlock();
  return !(normal && bm.GetBlockKind(normal->ID()) == EBlockKind::OBSTACLE);
}

// A jailed bomb keeps its count. Callers come here only with a count of 2 or more, so it never
// drops below 1, and a bomb at 1 goes off in the next phase: one at 3 shows 2, then 1, then goes
// off.
void CountDown(GameBlock* bomb) {
  GameTile* cell = bomb->GetTile();
  GameBlock* top = cell ? cell->GetTopBlockOrNull() : nullptr;
  if (top && top->ID() == EID::JAIL) return;
  bomb->SetETC(bomb->ETC() - 1);
  // The count has already been lowered, so the warning starts on the step from 6 to 5 and repeats
  // on each later one.
  if (bomb->ETC() <= 5) {
    bomb->SetAnimTrigger("TimeBomb");
    PlaySound(&foundation::SoundManager::TimeBombNoTime);
  }
  if (engine::GameObject* label = bomb->timerLabel.Get()) label->SendMessage("SetTurn", bomb->ETC());
}

// Puts ice on up to eight neighbours, then turns the bomb into a plain piece of its own colour
// under ice. The neighbours go first, while the bomb still holds its cell.
void IceBombGoesOff(BlockManager& bm, GameBlock* bomb) {
  GameTile* cell = bomb->GetTile();
  if (!cell) return;
  PlaySound(&foundation::SoundManager::TimeBomb);
  const engine::Vec3 at = cell->GetPosition();
  if (auto* pm = presentation::ParticleManager::GetInstance()) pm->CreateActiveTimeIcePartice(at.x, at.y, at.z);
  static constexpr std::array<EDirection, 8> kOrder{EDirection::UP,      EDirection::LEFT,     EDirection::RIGHT,
                                                    EDirection::DOWN,    EDirection::UP_LEFT,  EDirection::UP_RIGHT,
                                                    EDirection::DOWN_LEFT, EDirection::DOWN_RIGHT};
  for (EDirection d : kOrder) {
    GameTile* n = cell->GetConnectTileOrNull(d);
    if (BombReaches(bm, n)) bm.CreateBlockOn(n, EID::ICE, EColor::NONE, 1, 0);
  }
  // Read before Clear, because the plain piece made below has to take over the bomb's colour.
  const EColor color = bomb->Color();
  cell->RemoveBlock(bomb);
  bomb->Clear();
  bm.CreateBlockOn(cell, EID::NORMAL, color, 1, 0);
  // A cover already over the bomb (a jail) stays, rather than being pushed off unseen by the ice.
  if (!cell->GetTopBlockOrNull()) bm.CreateBlockOn(cell, EID::ICE, EColor::NONE, 1, 0);
}

// Turns up to four side neighbours and the bomb's own cell into lava. LavaCount rises by each new
// block's HP, 1 per neighbour and 2 for the centre, so a bomb that reaches all four sides adds 6.
void LavaBombGoesOff(BlockManager& bm, GameBlock* bomb) {
  GameTile* cell = bomb->GetTile();
  if (!cell) return;
  PlaySound(&foundation::SoundManager::TimeBomb);
  const engine::Vec3 at = cell->GetPosition();
  if (auto* pm = presentation::ParticleManager::GetInstance()) pm->CreateActiveTimeLavaPartice(at.x, at.y, at.z);
  for (EDirection d : {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN}) {
    GameTile* n = cell->GetConnectTileOrNull(d);
    if (!BombReaches(bm, n)) continue;
    // What the lava covers is swallowed, as by growing lava: it counts for no mission.
    if (GameBlock* old = n->NormalBlock()) {
      n->RemoveBlock(old);
      old->ForgetTile();
      old->Clear();
    }
    // Counted only when a block was really made, so that LavaCount does not run ahead of the lava
    // on the board.
    if (bm.CreateBlockOn(n, EID::LAVA, EColor::NONE, 1, 0)) ++ObstacleLogic::LavaCount;
  }
  cell->RemoveBlock(bomb);
  bomb->Clear();
  if (bm.CreateBlockOn(cell, EID::LAVA, EColor::NONE, 2, 0)) ObstacleLogic::LavaCount += 2;
}

// Pieces, rails and faction clips must all have finished. A missing board counts as having its
// rails at rest, so that the wait can still end.
bool BoardStill(const BlockManager& bm) {
  auto* board = TileManager::GetInstance();
  return bm.IsMovingEnd() && (!board || board->IsRailEnd) && AnimationManager::FactionCount <= 0;
}

}  // namespace

// Returns null when there is no cell or no block to be had for the id, and in both cases the cell
// is left as it was. Otherwise the new block replaces whatever held its layer; blocks on the
// cell's other layers stay.
GameBlock* BlockManager::CreateBlockOn(GameTile* cell, EID id, EColor color, int hp, int etc) {
  if (!cell) return nullptr;
  GameBlock* block = GetGameBlockOrNull(id);
  if (!block) return nullptr;
  block->Init();
  block->Setting(color, id, hp, etc);
  auto* data = foundation::DataContainer::GetInstance();
  // Must come before the layer is looked up below, since the depth is read from the block's
  // properties.
  block->SetProperty(data ? data->GetObstacleDataOrNULL(id) : nullptr);
  // The new block takes its layer: whatever held it is cleared, never left orphaned.
  if (GameBlock* old = cell->GetBlockOrNULL(block->Property().depth); old && old != block) {
    cell->RemoveBlock(old);
    old->ForgetTile();
    old->Clear();
  }
  block->ApplySprite();
  block->SetTile(cell);
  // The check keeps the block from being entered twice when the cell already lists it after
  // SetTile.
  if (!cell->HasBlock(block)) cell->AddBlock(block);
  block->SetPosition(cell);
  return block;
}

// Both flags are set before the routine starts. IsEndObstacleActive turns true only at the
// routine's end, so it can be polled to learn when the phase is over.
void BlockManager::ActiveObstacle() {
  IsEndObstacleActive = false;
  ObstacleLogic::ObstacleActive = true;
  StartCoroutine(ObstacleRoutine());
}

// The order is spreading, time bombs, chameleons, turn boxes, doubles and factions, all without a
// pause; then come the waits around rails and gears. Each step reads what the earlier ones left,
// so moving one changes the outcome.
engine::Routine BlockManager::ObstacleRoutine() {
  PhaseKinds kinds = TakeKinds(*this);
  SpreadLists& spread = kinds.spread;
  const List& chameleons = kinds.chameleons;
  const List& turnBoxes = kinds.turnBoxes;
  const List& doubles = kinds.doubles;
  const List& factions = kinds.factions;
  const List& iceBombs = kinds.iceBombs;
  const List& lavaBombs = kinds.lavaBombs;

  // Both growth decisions are taken together before anything spreads, so growing lava cannot alter
  // the decision for bandages.
  const SpreadDecision grow = SpreadBookkeeping(*this, spread);
  if (!turnBoxes.empty()) PlaySound(&foundation::SoundManager::TurnSwitch);
  if (grow.lavaGrows) GrowLava(*this, spread);
  if (grow.bandageGrows) GrowBandage(*this, spread);

  for (const auto& h : iceBombs)
    if (GameBlock* b = h.Get(); b && b->ID() == EID::TIMEBOMB_ICE) {
      // The ID was asked again because a bomb taken up earlier in this phase may have left its
      // block cleared or reused as something else.
      if (b->ETC() >= 2) CountDown(b);
      else IceBombGoesOff(*this, b);
    }
  for (const auto& h : lavaBombs)
    if (GameBlock* b = h.Get(); b && b->ID() == EID::TIMEBOMB_LAVA) {
      if (b->ETC() >= 2) CountDown(b);
      else LavaBombGoesOff(*this, b);
    }

  bool chameleonActed = false;
  for (const auto& h : chameleons)
    if (GameBlock* b = h.Get()) {
      // The kind is read before the ability runs, as the ability may change it; the sound then
      // plays once, however many chameleons acted.
      chameleonActed = chameleonActed || b->ID() == EID::CHAMELEON;
      b->ActiveAbility();
    }
  for (const auto& h : turnBoxes)
    if (GameBlock* b = h.Get()) b->ActiveAbility();
  for (const auto& h : doubles)
    if (GameBlock* b = h.Get()) b->ActiveAbility();

  if (!factions.empty()) {
    // ETC, clamped to 0..2, is the faction number. The first loop notes which factions still have
    // a member with HP, the second acts on members of those that have none. With HP 0 and 1 in
    // faction 0 and only HP 0 in faction 1, just faction 1 acts.
    bool alive[3] = {false, false, false};
    for (const auto& h : factions)
      if (GameBlock* b = h.Get(); b && b->HP() != 0) alive[std::clamp(b->ETC(), 0, 2)] = true;
    for (const auto& h : factions)
      if (GameBlock* b = h.Get(); b && !alive[std::clamp(b->ETC(), 0, 2)]) {
        if (auto* f = dynamic_cast<ObstacleFaction*>(b)) {
          // Raised before the ability starts, because BoardStill waits for this count to come back
          // to zero.
          ++AnimationManager::FactionCount;
          f->ActiveAbility();
        } else if (auto* o = dynamic_cast<ObstacleBlock*>(b)) {
          o->Destroy();  // a member without its destroy clip leaves at once
        }
      }
  }
  if (chameleonActed) PlaySound(&foundation::SoundManager::ChangeChameleon);

  co_await engine::WaitUntil([] { return AnimationManager::AnimCount <= 0; });
  auto* board = TileManager::GetInstance();
  // When MovingRail reports true, a short wait comes before the stillness poll.
  if (board && board->MovingRail()) co_await engine::WaitSeconds(0.05f);
  co_await engine::WaitUntil([this] { return BoardStill(*this); });
  if (board) board->MovingGear();
  // A second wait is needed because MovingGear can set the board moving again after the first one
  // has passed.
  co_await engine::WaitUntil([this] { return BoardStill(*this); });
  // ObstacleActive stays set: the next OBSTACLE visit of this move must settle, not act again.
  IsEndObstacleActive = true;
}

void BlockManager::AddRainbowBox(BigObject* box) { rainbowBoxList.emplace_back(box); }

// Takes the oldest queued box, one per call. With an empty queue the routine still runs, on an
// empty handle, and sets IsEndObstacleActive, so a caller waiting for that flag is not left
// hanging.
void BlockManager::ActiveRainbowBox() {
  IsEndObstacleActive = false;
  engine::Handle<BigObject> box;
  if (!rainbowBoxList.empty()) {
    box = rainbowBoxList.front();
    rainbowBoxList.erase(rainbowBoxList.begin());
  }
  StartCoroutine(RainbowBoxRoutine(box));
}

engine::Routine BlockManager::RainbowBoxRoutine(engine::Handle<BigObject> box) {
  auto* board = TileManager::GetInstance();
  if (BigObject* b = box.Get(); b && board) {
    // A box queued twice is opened by its first entry; the later one finds it gone.
    bool onBoard = false;
    for (auto& [h, parts] : board->bigObjectDictionary) onBoard = onBoard || h.Refers(b);
    if (onBoard) {
      if (GameBlock* leftTop = board->GetLeftTopBlockInBigObjOrNull(b))
        if (GameTile* cell = leftTop->GetTile()) cell->RegisterCombinePop(ECombine::RAINBOW_RAINBOW, EColor::NONE);
      // The combine pop is registered first, while the box's top left block can still lead to its
      // cell.
      board->BigClear(b);
    }
  }
  // Drops entries whose box is gone along with further entries for the box just handled, so
  // neither takes up a later call.
  rainbowBoxList.erase(std::remove_if(rainbowBoxList.begin(), rainbowBoxList.end(),
                                      [&](const auto& h) { return !h.Get() || h.Refers(box.Get()); }),
                       rainbowBoxList.end());
  co_await engine::WaitUntil([] { return AnimationManager::AnimCount <= 0; });
  IsEndObstacleActive = true;
}

// A cell is queued once, and the first content registered for it wins.
void BlockManager::AddOpenBox(GameTile* cell, const board::BlockInfo& info) {
  if (!cell) return;
  for (const auto& [h, content] : openBoxList)
    if (h.Refers(cell)) return;
  openBoxList.emplace_back(engine::Handle<GameTile>(cell), info);
}

void BlockManager::CreateGiftBlock() {
  // The queue is moved out before any block is made, so a box registered meanwhile waits for the
  // next call instead of disturbing this walk. The clear after the move leaves the member surely
  // empty.
  auto pending = std::move(openBoxList);
  openBoxList.clear();
  for (auto& [h, info] : pending) {
    GameTile* cell = h.Get();
    if (!cell) continue;
    // The gift's special shows its own overlay, as any special made on the board does.
    if (GameBlock* b = CreateBlockOn(cell, info.ID, info.color, 1, 0)) AttachSpecialDummy(b);
  }
}

void BlockManager::DestroyInvisibleBox() {
  // The boxes are gathered before the first is destroyed, so that their removal cannot disturb the
  // search for the rest.
  std::vector<GameBlock*> boxes;
  for (GameBlock* b : GetBlocksToUseID(EID::INVISIBLE_BOX))
    if (IsInPreview(b)) boxes.push_back(b);
  for (GameBlock* b : boxes) {
    b->Attacked(10, true);
    b->Pop(true);
    if (b->ID() != EID::INVISIBLE_BOX) continue;  // the pop already took it off the board
    if (GameTile* cell = b->GetTile()) cell->RemoveBlock(b);
    b->Clear();
  }
}

void BlockManager::RelicCountCheck() {
  auto* stage = board::StageManager::GetInstance();
  if (RelicCoolTime1 >= 1) {
    int live = 0;
    if (stage)
      for (auto& m : stage->GetMissions())
        if (m && m->ID == EID::DROP_RELIC1) live = m->count;
    // Half the mission's count, rounded down but at least 1: with a count of 5, need is 2, so the
    // cool-down falls while fewer than two relics are on the board. Without such a mission need is
    // 1, and it falls only when none is there.
    const int need = std::max(1, live / 2);
    if (static_cast<int>(GetBlocksToUseID(EID::DROP_RELIC1).size()) < need) --RelicCoolTime1;
  }
  // The second relic does not look at the missions: its cool-down falls only while none of its
  // kind is on the board. Neither counter goes below zero.
  if (RelicCoolTime2 >= 1 && GetBlocksToUseID(EID::DROP_RELIC2).empty()) --RelicCoolTime2;
}

}  // namespace blocks
