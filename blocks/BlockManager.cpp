#include "blocks/BlockManager.h"

#include <algorithm>
#include <cassert>

#include "blocks/EItem.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/anim/Tweener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/DataContainer.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/SoundManager.h"
#include "foundation/SpriteContainer.h"
#include "presentation/AnimationManager.h"

namespace blocks {

using board::EDirection;
using board::GameTile;
using board::TileManager;

int BlockManager::FireworkCount = 0;

namespace {

// Asked for every piece made, so the scene's only container is kept while it lives and stays
// active; with a second container about, the search decides again each time.
const foundation::SpriteContainer* Catalogue() {
  static engine::Handle<foundation::SpriteContainer> found;
  if (foundation::SpriteContainer::LiveCount() == 1)
    if (foundation::SpriteContainer* c = found.Get(); c && c->gameObject().activeInHierarchy()) return c;
  if (auto* c = engine::Runtime::Get().FindObjectOfType<foundation::SpriteContainer>()) {
    found = c;
    return c;
  }
  if (auto* obj = engine::GameObject::Find("SpriteContainer")) return obj->GetComponent<foundation::SpriteContainer>();
  return nullptr;
}

}  // namespace

void BlockManager::InitCombine() {
  auto key = [](EID a, EID b) { return PairKey(ItemOf(a), ItemOf(b)); };
  combines_[key(EID::HORIZONTAL, EID::HORIZONTAL)] = ECombine::CROSS;
  combines_[key(EID::VERTICAL, EID::VERTICAL)] = ECombine::CROSS;
  combines_[key(EID::HORIZONTAL, EID::VERTICAL)] = ECombine::CROSS;
  combines_[key(EID::HORIZONTAL, EID::X)] = ECombine::ASTERISK;
  combines_[key(EID::VERTICAL, EID::X)] = ECombine::ASTERISK;
  combines_[key(EID::X, EID::X)] = ECombine::X_X;
  combines_[key(EID::HORIZONTAL, EID::RHOMBUS)] = ECombine::BIG_CROSS;
  combines_[key(EID::VERTICAL, EID::RHOMBUS)] = ECombine::BIG_CROSS;
  combines_[key(EID::RHOMBUS, EID::X)] = ECombine::BIG_X;
  combines_[key(EID::RHOMBUS, EID::RHOMBUS)] = ECombine::BIG_RHOMBUS;
  combines_[key(EID::COLOR_BOMB, EID::NORMAL)] = ECombine::RAINBOW_NORMAL;
  combines_[key(EID::COLOR_BOMB, EID::HORIZONTAL)] = ECombine::RAINBOW_DIRECTION;
  combines_[key(EID::COLOR_BOMB, EID::VERTICAL)] = ECombine::RAINBOW_DIRECTION;
  combines_[key(EID::COLOR_BOMB, EID::RHOMBUS)] = ECombine::RAINBOW_RHOMBUS;
  combines_[key(EID::COLOR_BOMB, EID::X)] = ECombine::RAINBOW_X;
  combines_[key(EID::COLOR_BOMB, EID::COLOR_BOMB)] = ECombine::RAINBOW_RAINBOW;
}

void BlockManager::Init() {
  engine::Tweener::Get().SetCapacity(3000);
  RelicCoolTime1 = 1;
  RelicCoolTime2 = 1;
  // The tables are keyed, so filling them again on a reused manager changes nothing.
  if (combines_.empty()) InitCombine();
  if (blockKindList_.empty()) {
    blockKindList_[EBlockKind::NORMAL] = {EID::NORMAL};
    blockKindList_[EBlockKind::BOMB] = {EID::HORIZONTAL, EID::VERTICAL, EID::X, EID::RHOMBUS, EID::COLOR_BOMB,
                                        EID::FISH};
    blockKindList_[EBlockKind::OBSTACLE] = {
        EID::OAK,          EID::BOX,          EID::BOX_COLOR,   EID::GLASS_COLOR,   EID::LAVA,
        EID::ICE,          EID::BIG_SIDE,     EID::BIG_SIDE_COLOR, EID::BIG_SIDE_DIRECTION, EID::JAIL,
        EID::TIMEBOMB_ICE, EID::TIMEBOMB_LAVA, EID::SHIELD,     EID::ACTINIARIA,    EID::CLAM,
        EID::BANDAGE,      EID::CONNECTION,   EID::CREATOR_LAVA, EID::CREATOR_BOMB, EID::METAL_OAK,
        EID::FACTION};
  }
  if (bigObjList_.empty()) {
    bigObjList_ = {EID::BIG_SIDE, EID::BIG_SIDE_COLOR, EID::BIG_SIDE_DIRECTION, EID::GEAR};
    bigSizeDictionary_ = {{EID::BIG_SIDE, {2, 2}},
                          {EID::BIG_SIDE_COLOR, {2, 2}},
                          {EID::BIG_SIDE_DIRECTION, {2, 2}},
                          {EID::GEAR, {3, 3}}};
  }
  IsEndObstacleActive = true;
  FireworkCount = 0;
}

void BlockManager::Clear() {
  clearBombCount = 0;
  StopAllCoroutines();
  ClearSwapBlock();
  combines_.clear();
  popList_.clear();
  blockKindList_.clear();
  giftList_.clear();
  // Nothing of this play may reach the next: broken rainbow boxes, opened gifts, specials to
  // make and match marks all go with the board.
  rainbowBoxList.clear();
  openBoxList.clear();
  itemList.clear();
  ClearPopCondition();
  for (GameBlock* b : Blocks()) {
    if (GameTile* cell = b->GetTile()) cell->RemoveBlock(b);
    b->Clear();
  }
  hasJamInCombine = false;
  combine = ECombine::NONE;
  swapCount_ = 0;
  FireworkCount = 0;
  blockList_.clear();
  ++listChanges_;
  bigObjList_.clear();
  bigSizeDictionary_.clear();
  engine::Tweener::Get().KillAll();
}

EBlockKind BlockManager::GetBlockKind(EID id) const {
  for (const auto& [kind, ids] : blockKindList_)
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return kind;
  return EBlockKind::NONE;
}

bool BlockManager::IsBigBlock(EID id) const {
  return std::find(bigObjList_.begin(), bigObjList_.end(), id) != bigObjList_.end();
}

BigSize BlockManager::GetBigObjSize(EID id) const {
  auto it = bigSizeDictionary_.find(id);
  return it == bigSizeDictionary_.end() ? BigSize{} : it->second;
}

engine::GameObject* BlockManager::GetBigObject(EID id) const {
  const char* name = nullptr;
  switch (id) {
    case EID::BIG_SIDE: name = "BigSideObj"; break;
    case EID::BIG_SIDE_COLOR: name = "BigSideColorObj"; break;
    case EID::BIG_SIDE_DIRECTION: name = "BigSideDirectionObj"; break;
    case EID::GEAR: name = "Gear"; break;
    case EID::TABLET: name = "Tablet22"; break;
    default: return nullptr;
  }
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  return pool ? pool->GetObjectForType(name, false) : nullptr;
}

ECombine BlockManager::GetCombine(int itemSum) const {
  auto it = combines_.find(itemSum);
  return it == combines_.end() ? ECombine::NONE : it->second;
}

std::string BlockManager::TemplateNameFor(EID id, bool hasObstacleRules) {
  if (!hasObstacleRules) return "NormalBlock";
  switch (id) {
    case EID::OAK: return "Dice";
    case EID::BANDAGE: return "Cloud";
    case EID::GIFTBOX: return "GiftBox";
    case EID::CHAMELEON: return "ChameleonBlock";
    case EID::RELIC_IN_INVISIBLE_BOX: return "DuckPond";
    case EID::GEAR_CORE: return "GearCore";
    case EID::ACTINIARIA: return "Actiniaria";
    case EID::CLAM: return "Clam";
    case EID::TURN_BOX: return "TurnBox";
    case EID::FIZZ: return "Fizz";
    case EID::DOUBLE: return "DoubleBlock";
    case EID::CONNECTION: return "ObConnection";
    case EID::CREATOR_LAVA: return "ObLavaCreator";
    case EID::LAVA: return "Lava";
    case EID::CREATOR_BOMB: return "ObBombCreator";
    case EID::FACTION: return "Faction";
    default: return "ObstacleBlock";
  }
}

GameBlock* BlockManager::GetGameBlockOrNull(EID id) {
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool) return nullptr;
  auto* data = foundation::DataContainer::GetInstance();
  const bool hasRules = data && data->GetObstacleDataOrNULL(id) != nullptr;
  // Every template reuses a waiting copy, generic obstacles included: cleared obstacles are
  // handed back to be kept, and left unused they would only pile up for the length of a stage.
  engine::GameObject* obj = pool->GetObjectForType(TemplateNameFor(id, hasRules), true);
  if (!obj) return nullptr;
  auto* block = obj->GetComponent<GameBlock>();
  if (!block) {
    pool->PoolObject(obj, true);
    return nullptr;
  }
  block->Init();
  blockList_.emplace_back(block);
  ++listChanges_;
  if (id == EID::TIMEBOMB_ICE || id == EID::TIMEBOMB_LAVA) {
    if (engine::GameObject* label = pool->GetObjectForType("TimeBombText", false)) {
      label->transform().SetParent(&obj->transform(), false);
      label->transform().localPosition = {0, 0, 0};
      block->timerLabel = label;
    }
  }
  return block;
}

void BlockManager::AddBlock(GameBlock* block) {
  if (!block) return;
  for (const auto& h : blockList_)
    if (h.Refers(block)) return;
  blockList_.emplace_back(block);
  ++listChanges_;
}

void BlockManager::RemoveBlockFromList(GameBlock* block) {
  ++listChanges_;
  // Every pass over the list skips an entry whose block is gone, so such entries are cleared out
  // only now and then: telling them costs a lookup per entry, naming the block one compare.
  constexpr int kPurgeEvery = 32;
  if (++removalsSincePurge_ >= kPurgeEvery) {
    removalsSincePurge_ = 0;
    blockList_.erase(
        std::remove_if(blockList_.begin(), blockList_.end(), [&](const auto& h) { return !h.Get() || h.Refers(block); }),
        blockList_.end());
    return;
  }
  if (!block) return;
  const engine::Handle<GameBlock> gone(block);
  blockList_.erase(std::remove(blockList_.begin(), blockList_.end(), gone), blockList_.end());
}

std::vector<GameBlock*> BlockManager::Blocks() const {
  std::vector<GameBlock*> out;
  out.reserve(blockList_.size());
  for (const auto& h : blockList_)
    if (GameBlock* b = h.Get()) out.push_back(b);
  return out;
}

size_t BlockManager::BlockCount() const {
  size_t n = 0;
  ForEachBlock([&](GameBlock*) { ++n; });
  return n;
}

std::vector<GameBlock*> BlockManager::GetBlocksToUseID(EID id) const {
  std::vector<GameBlock*> out;
  ForEachBlock([&](GameBlock* b) {
    if (b->ID() == id) out.push_back(b);
  });
  return out;
}

bool BlockManager::IsInPreview(const GameBlock* block) {
  auto* board = TileManager::GetInstance();
  const GameTile* cell = block ? block->GetTile() : nullptr;
  return board && cell && board->IsPreViewTile(cell);
}

int BlockManager::GetCountToUseIDandPreview(EID id) const {
  int n = 0;
  ForEachBlock([&](GameBlock* b) {
    if (b->ID() == id && IsInPreview(b)) ++n;
  });
  return n;
}

GameBlock* BlockManager::GetRandomNormalBlockOrNull() const {
  std::vector<GameBlock*> pick;
  for (GameBlock* b : Blocks())
    if (b->ID() == EID::NORMAL && IsInPreview(b) && !b->GetTile()->GetTopBlockOrNull()) pick.push_back(b);
  if (pick.empty()) return nullptr;
  return pick[engine::Random::Range(0, static_cast<int>(pick.size()))];
}

bool BlockManager::IsActiveBomb() const {
  for (GameBlock* b : Blocks()) {
    switch (b->ID()) {
      case EID::HORIZONTAL:
      case EID::VERTICAL:
      case EID::RHOMBUS:
      case EID::X:
      case EID::COLOR_BOMB:
        if (IsInPreview(b)) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

GameBlock* BlockManager::GetConnectBlockOrNull(GameBlock* block, EDirection direction) const {
  GameTile* cell = block ? block->GetTile() : nullptr;
  if (!cell) return nullptr;
  GameTile* n = cell->GetConnectTileOrNull(direction);
  return n ? n->NormalBlock() : nullptr;
}

void BlockManager::BombEnd() {
  if (board::CountedFlag<BombedTag>::SetCount() == 0) return;
  ForEachBlock([](GameBlock* b) { b->IsBombed = false; });
}

void BlockManager::SetBlockPosition() {
  for (GameBlock* b : Blocks()) b->SetTilePosition();
}

void BlockManager::HighlightOff() {
  for (GameBlock* b : Blocks()) b->SetHighlight(false);
}

std::string BlockManager::GetBlockSprite(EID id, EColor color, int hp) const {
  if (const auto* c = Catalogue()) {
    const foundation::Sprite* s = c->GetSpriteOrNull(id, color, hp);
    return s ? s->name : std::string();
  }
  // Without a catalogue in the scene, the picture is named by the catalogue's own scheme.
  return "block." + std::string(ToString(id)) + "." + std::string(ToString(color)) + "." + std::to_string(hp);
}

std::string BlockManager::GetMissionSprite(EID id) const {
  if (const auto* c = Catalogue())
    if (const foundation::Sprite* s = c->GetMissionImage(id)) return s->name;
  return {};
}

std::string BlockManager::GetTileSprite(int num) const {
  if (const auto* c = Catalogue())
    if (const foundation::Sprite* s = c->GetTileSprite(num)) return s->name;
  return (num % 2 + 2) % 2 == 0 ? "cell.even" : "cell.odd";
}

std::string BlockManager::GetBigSideColorSprite(EColor color) const {
  if (color == EColor::NONE) return {};
  return "block.BIG_SIDE_COLOR." + std::string(ToString(color)) + ".1";
}

void BlockManager::InputSwapBlock(GameBlock* first, GameBlock* second) {
  firstBlock_ = first;
  secondBlock_ = second;
}

void BlockManager::EndBlockSwap() {
  if (swapCount_ > 0) --swapCount_;
  if (auto* board = TileManager::GetInstance()) board->SwapReset();
}

bool BlockManager::IsSwapEnd() const { return swapCount_ == 0 && firstBlock_.Get() && secondBlock_.Get(); }

void BlockManager::ReverseSwap() {
  GameBlock* first = firstBlock_.Get();
  GameBlock* second = secondBlock_.Get();
  if (!first || !second) return;
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->BlockSwap, 0.5f);
  GameTile* a = first->GetTile();
  GameTile* b = second->GetTile();
  if (a && b) {
    first->Swap(b);
    second->Swap(a);
  }
  ClearSwapBlock();
}

void BlockManager::ClearSwapBlock() {
  firstBlock_.Reset();
  secondBlock_.Reset();
}

bool BlockManager::SwapOkay() const {
  auto* board = TileManager::GetInstance();
  return !board::StageManager::isAnimOn && IsSwapAble && IsMovingEnd() && !(board && board->IsBombing()) &&
         presentation::AnimationManager::AnimCount == 0;
}

bool BlockManager::IsMovingEnd() const {
  return !GameBlock::AnyMoving() || !AnyBlock([](const GameBlock* b) { return b->IsMoving(); });
}

bool BlockManager::IsDropMoving() const {
  return GameBlock::AnyDropMoving() && AnyBlock([](const GameBlock* b) { return b->IsDropMoving(); });
}

board::FallQueries& BlockManager::Picture() {
  TileManager* tiles = TileManager::GetInstance();
  return tiles ? tiles->Picture() : fall_;
}

void BlockManager::EndDrop() {
  TileManager* tiles = TileManager::GetInstance();
  board::FallQueries& fall = Picture();
  // The marks this sets are read live; the stacks stay as they are. The order matters: a mark
  // cleared early changes what a later piece's way reads.
  fall.Refresh(tiles);
  if (dropEndIdleAt_ && *dropEndIdleAt_ == DropEndNow(fall)) return;
  const bool pictured = tiles && fall.Scene() == tiles;
  // Only a board the picture holds whole is known to stand as it was: cells read past it are not.
  bool idle = pictured;
  // With no mark on anywhere as the pass begins, a mark is on only if this pass has set it (and
  // not yet cleared it), so the marks the pictured cells' answers depend on need not be read off
  // their blocks; nor are the blocks' cells read, which the picture knows by identity.
  const bool known = pictured && DropMark::OnCount() == 0;
  setMarks_.clear();
  auto markOn = [&](const DropMark* m) {
    return known ? std::find(setMarks_.begin(), setMarks_.end(), m) != setMarks_.end() : static_cast<bool>(*m);
  };
  // Whether a piece on pictured cell i is sent after the one below it.
  auto follows = [&](int i) {
    // A piece the drop never moves must not read as leaving its cell.
    if (!fall.ReachedAt(i)) return false;
    const int next = fall.OnwardAt(i);
    return next != board::FallQueries::kNowhere && fall.FallsOnPathKnowing(next, markOn);
  };
  auto visit = [&](GameBlock* b) {
    const bool was = b->IsDropped;
    b->IsDropped = false;
    if (known && was)
      if (auto it = std::find(setMarks_.begin(), setMarks_.end(), &b->IsDropped); it != setMarks_.end()) setMarks_.erase(it);
    auto mark = [&] {
      int i = known ? fall.SlotOfHandle(b->tile_) : board::FallQueries::kNowhere;
      GameTile* cell = nullptr;
      if (i == board::FallQueries::kNowhere) {
        cell = b->GetTile();
        if (!cell) return false;
        i = pictured ? fall.Slot(cell) : board::FallQueries::kNowhere;
      }
      if (i != board::FallQueries::kNowhere) return follows(i);
      idle = false;
      if (tiles && !fall.Reaches(cell, *tiles)) return false;
      GameTile* next = cell->GetConnectTileOrNull(cell->DropDirection());
      return next && next->TileKind() != board::ETileKind::START && fall.FallsOnPath(next);
    };
    if (mark()) {
      b->IsDropped = true;
      if (known) setMarks_.push_back(&b->IsDropped);
    }
    if (b->IsDropped != was) idle = false;
  };
  if (known) {
    SyncDropEntries(fall);
    // Every mark is off and stays off unless set here, so a block only needs looking at when it
    // is to be marked or stands where the picture cannot answer for it.
    for (const DropEntry& e : dropEntries_) {
      if (e.place == DropEntry::kPictured) {
        if (e.onward == board::FallQueries::kNowhere || !fall.FallsOnPathKnowing(e.onward, markOn)) continue;
        if (GameBlock* b = e.block.Get()) {
          b->IsDropped = true;
          setMarks_.push_back(&b->IsDropped);
          idle = false;
        }
      } else if (e.place == DropEntry::kUnpictured) {
        if (GameBlock* b = e.block.Get()) visit(b);
      }
    }
  } else {
    ForEachBlock(visit);
  }
  if (idle) dropEndIdleAt_ = DropEndNow(fall);
  else dropEndIdleAt_.reset();
}

BlockManager::DropEntry BlockManager::DropEntryOf(const engine::Handle<GameBlock>& h, GameBlock* b, size_t place,
                                                  const board::FallQueries& fall) {
  DropEntry e;
  e.block = h;
  if (!b) return e;
  b->listPlaceHint_ = static_cast<int>(place);
  if (b->tile_ == engine::Handle<GameTile>()) return e;
  const int i = fall.SlotOfHandle(b->tile_);
  if (i == board::FallQueries::kNowhere) {
    e.place = DropEntry::kUnpictured;
  } else {
    e.place = DropEntry::kPictured;
    // A piece the drop never moves must not read as leaving its cell.
    if (fall.ReachedAt(i)) e.onward = fall.OnwardAt(i);
  }
  return e;
}

void BlockManager::SyncDropEntries(const board::FallQueries& fall) {
  const unsigned long long logMark = GameBlock::CellLogMark();
  const engine::ObjectTable::Id boardId = fall.Scene() ? fall.Scene()->InstanceId() : engine::ObjectTable::Id{};
  const bool sameShape = dropEntriesAt_ && dropEntriesAt_->picture == &fall && dropEntriesAt_->boardId == boardId &&
                         dropEntriesAt_->shape == fall.ShapeReads();
  if (sameShape && dropEntriesAt_->list != listChanges_) {
    // The list only loses entries and gains them at its end, so the kept entries come in order.
    dropEntriesSpare_.clear();
    size_t from = 0;
    for (const auto& h : blockList_) {
      size_t k = from;
      while (k < dropEntries_.size() && !(dropEntries_[k].block == h)) ++k;
      if (k < dropEntries_.size()) {
        dropEntriesSpare_.push_back(dropEntries_[k]);
        from = k + 1;
      } else {
        dropEntriesSpare_.push_back(DropEntryOf(h, h.Get(), dropEntriesSpare_.size(), fall));
      }
    }
    dropEntries_.swap(dropEntriesSpare_);
  }
  // The blocks that changed cells since: each is found at the place it was last seen or before it
  // (places only move down as entries go).
  auto moved = [&](const engine::Handle<GameBlock>& h) {
    GameBlock* b = h.Get();
    const size_t n = dropEntries_.size();
    if (!b || n == 0) return;
    const size_t hint = std::min(static_cast<size_t>(b->listPlaceHint_), n - 1);
    size_t k = n;
    for (size_t j = hint + 1; j-- > 0;)
      if (dropEntries_[j].block == h) {
        k = j;
        break;
      }
    for (size_t j = hint + 1; k == n && j < n; ++j)
      if (dropEntries_[j].block == h) k = j;
    if (k == n) return;  // not listed
    dropEntries_[k] = DropEntryOf(h, b, k, fall);
  };
  if (!sameShape || !GameBlock::ForEachCellChangeSince(dropEntriesAt_->cellLog, moved) ||
      dropEntries_.size() != blockList_.size()) {
    dropEntries_.clear();
    for (const auto& h : blockList_) dropEntries_.push_back(DropEntryOf(h, h.Get(), dropEntries_.size(), fall));
  }
#ifndef NDEBUG
  for (size_t k = 0; k < blockList_.size(); ++k) {
    const DropEntry& kept = dropEntries_[k];
    [[maybe_unused]] const GameBlock* b = blockList_[k].Get();
    assert(kept.block == blockList_[k]);
    assert(!b || kept.place == (b->tile_ == engine::Handle<GameTile>() ? DropEntry::kNoCell
                                : fall.SlotOfHandle(b->tile_) == board::FallQueries::kNowhere ? DropEntry::kUnpictured
                                                                                             : DropEntry::kPictured));
    assert(!b || kept.place != DropEntry::kPictured ||
           kept.onward == (fall.ReachedAt(fall.SlotOfHandle(b->tile_)) ? fall.OnwardAt(fall.SlotOfHandle(b->tile_))
                                                                         : board::FallQueries::kNowhere));
  }
#endif
  dropEntriesAt_ = DropEntriesKey{&fall, boardId, fall.ShapeReads(), listChanges_, logMark};
}

BlockManager::DropEndState BlockManager::DropEndNow(const board::FallQueries& fall) const {
  return {TileManager::GetInstance(), fall.Changes(), DropMark::Changes(), GameBlock::CellChanges(), listChanges_};
}

}  // namespace blocks
