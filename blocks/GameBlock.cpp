/*
 * Holds the shared behaviour of a board block: its identity and rules, its link to a cell, its
 * sprite, the hits it takes, and its motion by fall, tunnel, swap and drag. Falls run through a
 * queue of waypoints: DropOneCell, SetStartTile and TunnelPassage push a cell's position, and
 * FixedUpdate walks toward the front one. Once the queue is empty, the piece either stays ready
 * for another waypoint or stops and gets DropEnd. Changes of rules and of cell are noted for the
 * board's readers. Clear ends the motion, drops the links and hands the object back to the pool.
 */
#include "blocks/GameBlock.h"

#include <algorithm>

#include "blocks/BlockManager.h"
#include "board/FallQueries.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/anim/TweenSequence.h"
#include "engine/anim/Tweener.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"

namespace blocks {

using board::EDirection;
using board::GameTile;
using board::StageManager;
using board::TileManager;

namespace {

// The defaults apply only when there is no AnimationManager; otherwise CurrentMotion overwrites
// all five.
struct Motion {
  float dropStartSpeed = 5.f, dropAcc = 11.f, dropMaxSpeed = 8.f, movingRange = 0.1f, swapSpeed = 0.2f;
};

Motion CurrentMotion() {
  Motion m;
  if (auto* am = presentation::AnimationManager::GetInstance()) {
    m.dropStartSpeed = am->dropStartSpeed;
    m.dropAcc = am->dropAcc;
    m.dropMaxSpeed = am->dropMaxSpeed;
    m.movingRange = am->movingRange;
    m.swapSpeed = am->swapSpeed;
  }
  return m;
}

// ApplySprite leaves the sprite name of these ids empty instead of asking the block manager for
// one.
bool IsBigPictureId(EID id) {
  return id == EID::BIG_SIDE || id == EID::BIG_SIDE_COLOR || id == EID::BIG_SIDE_DIRECTION || id == EID::GEAR ||
         id == EID::TABLET;
}

// An object the pool accepts is left to it. With no pool, or when the pool refuses, keep decides:
// true only deactivates the object, false destroys it.
void ReturnToPool(engine::GameObject* obj, bool keep) {
  if (!obj) return;
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (pool && pool->PoolObject(obj, keep)) return;
  if (keep) obj->SetActive(false);
  else engine::GameObject::Destroy(obj);
}

}  // namespace

// The change is stamped when the reference is handed out, before the caller writes. Ask for a
// fresh reference for each change: a write through one kept from earlier leaves no new stamp.
BlockProperty& GameBlock::MutableProperty() {
  rulesWritten_ = Tile::NoteRulesChange();
  return property_;
}

// Motion is read live by the board's picture (FallQueries::PopAble), so a change of it leaves
// every stack reading standing.
void GameBlock::SetMoving(bool v) { isMoving_ = v; }

// FixedUpdate puts a resting block to sleep, so turning this on has to wake it or the fall would
// not advance.
void GameBlock::SetDropMoving(bool v) {
  if (isDropMoving_ == v) return;
  isDropMoving_ = v;
  if (v) engine::Runtime::Get().WakeFixedSteps(this);
}

engine::Vec3 GameBlock::CellSize() const {
  auto* board = TileManager::GetInstance();
  engine::Vec2 s = board ? board->TileSize() : engine::Vec2{0.8f, 0.8f};
  return {s.x, s.y, 0};
}

// Resets the rules to Blank() but carries the block's layer across the reset. Components are
// looked up only while their handles are empty.
void GameBlock::Init() {
  if (!blockRenderer) blockRenderer = GetComponent<engine::SpriteRenderer>();
  if (!collider) collider = GetComponent<engine::BoxCollider2D>();
  const EDepth depth = property_.depth;
  property_ = Blank();
  property_.depth = depth;
  rulesWritten_ = Tile::NoteRulesChange();
}

void GameBlock::Setting(EColor color, EID id, int hp, int etc) {
  etc_ = etc;
  // A colour bomb is colourless whatever colour the caller passes.
  color_ = id == EID::COLOR_BOMB ? EColor::NONE : color;
  id_ = id;
  if (engine::GameObject* label = timerLabel.Get()) label->SendMessage("SetTurn", etc);
  if (engine::GameObject* dummy = dummyObject.Get()) {
    engine::GameObject::Destroy(dummy);
    dummyObject.Reset();
  }
  isRainbowActive_ = false;
  IsMatchMark = false;
  IsDropped = false;
  IsCombine = false;
  hp_ = hp < 0 ? 0 : hp;
  tint_ = engine::Color::White();
  if (auto* r = blockRenderer.Get()) r->color = tint_;
}

// A null record gives the default rules. The collider is on only for the NORMAL and TOP layers, so
// a FLOOR block, for example, has it switched off.
void GameBlock::SetProperty(const BlockProperty* record) {
  property_ = record ? *record : BlockProperty::Default();
  rulesWritten_ = Tile::NoteRulesChange();
  const bool touchable = property_.depth == EDepth::NORMAL || property_.depth == EDepth::TOP;
  if (auto* c = collider.Get()) c->SetEnabled(touchable);
}

// Null is ignored rather than detaching the block; ForgetTile is the call for that. Setting the
// same cell again makes no log entry.
void GameBlock::SetTile(Tile* tile) {
  if (!tile || tile_.Refers(tile)) return;
  tile_ = tile;
  NoteCellChange();
}

void GameBlock::NoteCellChange() {
  ++cellChanges_;
  // A move forgets the old cell and takes the new one: one entry says both.
  const engine::Handle<GameBlock> self(this);
  // Merging is allowed only while the last entry is still unread. Once cellLogRead_ has passed it,
  // a further change needs an entry of its own or the reader would miss it.
  if (cellLog_.size() > cellLogRead_ && cellLog_.back() == self) return;
  // A reader far behind (or none at all) reads every block again: the log stays small.
  constexpr size_t kKept = 4096;
  // The base grows by the number of dropped entries, so base plus index keeps counting on: after a
  // first 4096 entries are cleared, the next one is number 4096, not 0.
  if (cellLog_.size() >= kKept) {
    cellLogBase_ += cellLog_.size();
    cellLog_.clear();
    cellLogRead_ = 0;
  }
  cellLog_.push_back(self);
}

void GameBlock::ApplySprite() {
  auto* bm = BlockManager::GetInstance();
  if (IsBigPictureId(id_)) spriteName_.clear();
  else spriteName_ = bm ? bm->GetBlockSprite(id_, color_, hp_) : std::string();
  // The layer's value plus 1000 when highlighted: a NORMAL block draws at 400, or at 1400 when
  // lifted, above every unlifted layer.
  sortingOrder_ = static_cast<int>(property_.depth) + (highlighted_ ? 1000 : 0);
  if (auto* r = blockRenderer.Get()) {
    r->SetSprite(spriteName_);
    r->sortingOrder = sortingOrder_;
  }
}

void GameBlock::Pop(bool isShowParticle) {
  (void)isShowParticle;
  Tile* cell = GetTile();
  // A cell already marked as damaged gives neither score nor side hits.
  if (cell && cell->IsDamagedThisTurn) return;
  if (auto* stage = StageManager::GetInstance()) {
    stage->AddScore(50);
    if (cell) stage->ShowScoreText(50, cell->Matrix(), color_);
  }
  // A popped piece hits the obstacles beside it that take hits from a neighbour.
  if (cell && property_.depth == EDepth::NORMAL) cell->RegisterSidePop(color_);
}

// Marks the cell before taking the damage off, which makes later Pop and BombPop calls in that
// cell stop early. GOLD and TABLET_FLOOR take damage without setting the mark, so they do not
// shield the other blocks of their cell.
void GameBlock::Attacked(int damage, bool isShowParticle) {
  (void)isShowParticle;
  if (Tile* cell = GetTile(); cell && id_ != EID::GOLD && id_ != EID::TABLET_FLOOR) cell->IsDamagedThisTurn = true;
  SetHP(hp_ - damage);
}

// IsBombed goes up before the damage, so overlapping blasts count once: a block with 3 hit points
// hit by two of them goes to 2, not 1, until the flag is reset. The cell's damage mark also stops
// the blast, except for FLOOR blocks, which can be hit along with what lies above them.
void GameBlock::BombPop() {
  if (IsMasterBlock || IsBombed) return;
  Tile* cell = GetTile();
  if (cell && cell->IsDamagedThisTurn && property_.depth != EDepth::FLOOR) return;
  IsBombed = true;
  Attacked(1, true);
}

void GameBlock::JamPop() {
  if (Tile* cell = GetTile()) cell->RegisterJamPop();
}
void GameBlock::SidePop(EColor color, EDirection direction) {
  (void)color;
  (void)direction;
}
void GameBlock::BombSidePop() {}
void GameBlock::ItemCreatePop(GameBlock* masterBlock) { ItemCreatePopBase(masterBlock); }

// The base version moves nothing: it clears IsDropped and reports success whatever the target.
bool GameBlock::Drop(Tile* targetTile) {
  (void)targetTile;
  IsDropped = false;
  return true;
}

// Refuses a missing or occupied target and a block that is moving or in a tunnel. On success the
// block belongs to the new cell at once, while its picture follows through the waypoint queue.
bool GameBlock::DropOneCell(Tile* targetTile) {
  IsDropped = false;
  if (!targetTile || targetTile->NormalBlock() || IsMoving() || IsTunnel()) return false;
  engine::Tweener::Get().Pause(this);
  // A DropEnd still pending from the last stop would snap the piece straight onto its new cell, so
  // it is cancelled before the cell changes.
  StopFallSequence();
  ForgetTile();
  SetTile(targetTile);
  QueueFallTo(targetTile->GetPosition());
  return true;
}

bool GameBlock::Move(Tile* targetTile) {
  (void)targetTile;
  IsDropped = false;
  return true;
}

void GameBlock::Remove() {
  if (auto* stage = StageManager::GetInstance()) stage->CollectMission(id_, color_, transform().position(), 0);
}

void GameBlock::StopFallSequence() {
  if (dropSequence_.id) engine::Tweener::Get().Kill(dropSequence_);
  dropSequence_ = {};
}

// Tweens and coroutines stop first, so that none of them goes on moving a block that has lost its
// cell and id. The object goes to the pool last, after the block manager's list has dropped it,
// because the pool may hand it out again.
void GameBlock::Clear() {
  engine::Tweener::Get().Pause(this);
  engine::Tweener::Get().Kill(this);
  StopFallSequence();
  SetMoving(false);
  IsBombed = false;
  StopAllCoroutines();

  directionMatchCounts.clear();
  serventBlocks.clear();
  id_ = EID::NONE;
  IsMatchMark = false;
  IsMasterBlock = false;
  isRainbowActive_ = false;
  IsCombine = false;
  SetDropMoving(false);
  isTunnel_ = false;
  speed_ = 0;
  myMasterBlock.Reset();
  ForgetTile();
  destination_.clear();
  highlighted_ = false;
  spriteName_.clear();
  if (auto* r = blockRenderer.Get()) r->SetSprite("");

  if (engine::GameObject* label = timerLabel.Get()) {
    label->SendMessage("Clear");
    // The label and the dummy may be destroyed if the pool refuses them; the block's own object,
    // below, is only deactivated.
    ReturnToPool(label, false);
  }
  timerLabel.Reset();
  if (engine::GameObject* dummy = dummyObject.Get()) {
    dummy->SendMessage("Clear");
    ReturnToPool(dummy, false);
  }
  dummyObject.Reset();

  if (auto* bm = BlockManager::GetInstance()) bm->RemoveBlockFromList(this);
  ReturnToPool(&gameObject(), true);
}

// A lifted block ignores sprite masks as well as drawing 1000 higher; lowered again, it shows only
// inside a mask.
void GameBlock::SetHighlight(bool value) {
  highlighted_ = value;
  sortingOrder_ = static_cast<int>(property_.depth) + (value ? 1000 : 0);
  if (auto* r = blockRenderer.Get()) {
    r->sortingOrder = sortingOrder_;
    r->maskInteraction = value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask;
  }
  // The overlays follow the block both ways, so that nothing stays lifted after a tutorial.
  if (engine::GameObject* dummy = dummyObject.Get()) dummy->SendMessage("SetHighlight", value ? 1 : 0);
  if (engine::GameObject* label = timerLabel.Get()) label->SendMessage("SetHighlight", value ? 1 : 0);
}

void GameBlock::SetTilePosition() {
  if (Tile* cell = GetTile()) transform().SetPosition(cell->GetPosition());
}

void GameBlock::SetPosition(Tile* tile) {
  Tile* cell = tile ? tile : GetTile();
  if (cell) transform().SetPosition(cell->GetPosition());
}

void GameBlock::QueueFallTo(engine::Vec3 waypoint) {
  destination_.push_back(waypoint);
  engine::Runtime::Get().WakeFixedSteps(this);
  // The start speed is set only when a fall begins. A piece sent on from cell to cell keeps the
  // speed it has gained.
  if (!isDropMoving_) {
    SetDropMoving(true);
    speed_ = CurrentMotion().dropStartSpeed;
  }
}

// Places a new piece 0.8 of a cell back against the drop direction and lets it fall in. With DOWN
// and a cell 0.8 high it starts 0.64 above the centre. With no direction it starts on the centre
// itself.
void GameBlock::SetStartTile(Tile* tile) {
  SetTile(tile);
  SetMoving(false);
  if (!tile) return;
  const engine::Vec3 size = CellSize();
  engine::Vec3 p = tile->GetPosition();
  switch (tile->DropDirection()) {
    case EDirection::UP: p.y -= 0.8f * size.y; break;
    case EDirection::LEFT: p.x += 0.8f * size.x; break;
    case EDirection::RIGHT: p.x -= 0.8f * size.x; break;
    case EDirection::DOWN: p.y += 0.8f * size.y; break;
    default: break;
  }
  transform().SetPosition(p);
  QueueFallTo(tile->GetPosition());
}

void GameBlock::DropEnd() { SetTilePosition(); }

// Walks the path ahead and answers yes at the first cell that can receive a piece, provided every
// cell before it can release one. An occupied cell that can release does not end the walk, since
// its piece may move on too; one that cannot release does.
bool GameBlock::IsDropAbleMaybe() const {
  if (!IsDropAble()) return false;
  auto* board = TileManager::GetInstance();
  if (!board) return false;
  Tile* current = GetTile();
  Tile* next = board->GetNextTileOrNull(current);
  // A path never repeats a cell, so the walk is bounded by the board's size.
  size_t steps = board->Tiles().size() + 1;
  while (next && steps-- > 0) {
    const bool canRelease = current->IsDropAble(current->DropDirection());
    if (canRelease && next->IsDroppedAble()) return true;
    if (!canRelease) return false;
    current = next;
    next = board->GetNextTileOrNull(current);
  }
  return false;
}

bool GameBlock::MayFallOn() const {
  // Asked of every piece that reaches the end of its way, each frame until it is sent on or
  // stops: the board's picture, brought up to date, answers without reading every cell below.
  auto* board = TileManager::GetInstance();
  Tile* cell = GetTile();
  // Without a board the walk answers false, which ends the fall.
  if (!board || !cell) return IsDropAbleMaybe();
  board::FallQueries& fall = board->Picture();
  fall.Refresh(board);
  return fall.MaybeFalls(this, cell);
}

void GameBlock::FixedUpdate() {
  // A resting piece (most of them, most of the time) has neither a fall nor a path to forget;
  // it leaves the fixed steps until it is given a fall.
  if (!isDropMoving_ && destination_.empty()) {
    engine::Runtime::Get().SleepFixedSteps(this);
    return;
  }
  FallStep(engine::Runtime::Get().fixedDeltaTime);
}

void GameBlock::FallStep(float dt) {
  if (!isDropMoving_) {
    destination_.clear();
    return;
  }
  const Motion m = CurrentMotion();
  if (!destination_.empty() && !isMoving_) {
    speed_ = std::min(speed_ + m.dropAcc * dt, m.dropMaxSpeed);
    engine::Vec3 pos = transform().position();
    const engine::Vec3 target = destination_.front();
    engine::Vec3 delta = target - pos;
    const float dist = delta.Magnitude();
    const float step = speed_ * dt;
    // Landing on the target when it is within one step prevents overshooting, and the 1e-6 test
    // keeps the division away from a zero distance.
    pos = dist <= step || dist <= 1e-6f ? target : pos + delta * (step / dist);
    pos.z = 0;
    // A step that ends close enough lands on the waypoint itself.
    if ((target - pos).SqrMagnitude() < m.movingRange) {
      transform().SetPosition(target);
      destination_.erase(destination_.begin());
    } else {
      transform().SetPosition(pos);
    }
  }
  if (isDropMoving_ && destination_.empty()) {
    // While the piece may still fall on, it stays in drop motion with its speed and waits for the
    // next waypoint. Otherwise it stops here.
    if (!MayFallOn()) {
      SetDropMoving(false);
      // DropEnd runs through a zero-delay call, and a call still pending is not doubled. The
      // handle is emptied before DropEnd, so that anything started from there finds no spent
      // sequence.
      if (!dropSequence_.id || !engine::Tweener::Get().Find(dropSequence_)) {
        engine::Handle<GameBlock> self(this);
        dropSequence_ = engine::Tween::DelayedCall(0.f, [self] {
                          if (GameBlock* b = self.Get()) {
                            b->dropSequence_ = {};
                            b->DropEnd();
                          }
                        }, this).handle();
      }
      speed_ = 0;
    }
  }
}

bool GameBlock::EnterTunnel(Tile* targetTile, EDirection startDirection, EDirection endDirection) {
  IsDropped = false;
  if (!targetTile || targetTile->NormalBlock()) return false;
  // With no start direction, a piece that still has waypoints to reach must finish them first.
  if (startDirection == EDirection::NONE && !destination_.empty()) return false;
  StopFallSequence();
  SetMoving(false);
  // Set before the coroutine starts, so DropOneCell refuses the block from here on.
  isTunnel_ = true;
  StartCoroutine(TunnelPassage(engine::Handle<Tile>(targetTile), endDirection));
  return true;
}

// Takes the target cell at once but tells the old cell only at the very end, through RemoveBlock.
// In between, the picture jumps to the tunnel's mouth and falls the rest of the way.
engine::Routine GameBlock::TunnelPassage(engine::Handle<Tile> target, EDirection endDirection) {
  Tile* cell = target.Get();
  if (!cell) {
    // The flag must come down here too, or the block would count as in the tunnel for good.
    isTunnel_ = false;
    co_return;
  }
  engine::Vec3 exitPoint = cell->GetPosition();
  if (endDirection == EDirection::NONE) endDirection = cell->DropDirection();
  engine::Handle<Tile> oldCell = tile_;
  tile_.Reset();
  SetTile(cell);
  const engine::Vec3 size = CellSize();
  // The mouth lies half a cell back against the exit direction: for DOWN and a cell 0.8 high, 0.4
  // above the centre.
  switch (endDirection) {
    case EDirection::UP: exitPoint.y -= 0.5f * size.y; break;
    case EDirection::LEFT: exitPoint.x += 0.5f * size.x; break;
    case EDirection::RIGHT: exitPoint.x -= 0.5f * size.x; break;
    case EDirection::DOWN: exitPoint.y += 0.5f * size.y; break;
    default: break;
  }
  QueueFallTo(cell->GetPosition());
  engine::Handle<GameBlock> self(this);
  engine::Tweener::Get().CallNextUpdate([self] {
    if (GameBlock* b = self.Get()) b->isTunnel_ = false;
  });
  co_await engine::WaitWhile([self] {
    GameBlock* b = self.Get();
    // A block that is gone ends the wait as well.
    return b && b->isTunnel_;
  });
  transform().SetPosition(exitPoint);
  co_await engine::WaitSeconds(0.02f);
  engine::Tweener::Get().CallNextUpdate([self, oldCell] {
    GameBlock* b = self.Get();
    if (!b) return;
    b->SetMoving(false);
    if (Tile* old = oldCell.Get()) old->RemoveBlock(b);
  });
}

// Unlike a fall, a swap changes the cell only when the picture arrives. The completion works
// through handles, because the block, the cell or the effect may be gone by then.
void GameBlock::Swap(Tile* tile) {
  if (StageManager::isAnimOn || !tile) return;
  auto* bm = BlockManager::GetInstance();
  if (bm) bm->StartBlockSwap();
  engine::GameObject* gleam = nullptr;
  if (auto* pool = foundation::DynamicObjectPool::GetInstance()) {
    gleam = pool->GetObjectForType("Particle_GleamMove", true);
    if (gleam) {
      gleam->transform().SetParent(&transform(), false);
      gleam->transform().localPosition = {0, 0, 0};
    }
  }
  engine::Handle<GameBlock> self(this);
  engine::Handle<Tile> cell(tile);
  engine::Handle<engine::GameObject> effect(gleam);
  auto& seq = engine::TweenSequence::Create(this);
  seq.Append(engine::Tween::Move(&gameObject(), tile->GetPosition(), CurrentMotion().swapSpeed));
  seq.OnComplete([self, cell, effect] {
    if (GameBlock* b = self.Get())
      if (Tile* t = cell.Get()) {
        b->ForgetTile();
        b->SetTile(t);
      }
    // Outside the checks above, so the manager hears of the end even if the block or the cell has
    // vanished.
    if (auto* manager = BlockManager::GetInstance()) manager->EndBlockSwap();
    if (engine::GameObject* e = effect.Get()) ReturnToPool(e, true);
  });
}

// The trigger's name travels inside the message: Damage is sent as AnimTrigger:Damage.
void GameBlock::SetAnimTrigger(std::string_view name) { gameObject().SendMessage(std::string("AnimTrigger:") + std::string(name)); }
void GameBlock::SetAnimBool(std::string_view name, bool value) {
  gameObject().SendMessage(std::string("AnimBool:") + std::string(name), value ? 1 : 0);
}

// Sideways is tested first, so a diagonal drag goes left or right: dx 0.5 and dy -0.9 with range
// 0.3 give RIGHT. A drag of exactly the range still gives NONE.
EDirection GameBlock::ChooseDragDirection(float dx, float dy, float range) {
  if (dx > range) return EDirection::RIGHT;
  if (dx < -range) return EDirection::LEFT;
  if (dy > range) return EDirection::UP;
  if (dy < -range) return EDirection::DOWN;
  return EDirection::NONE;
}

// Without a main camera the raw screen position is returned.
engine::Vec2 GameBlock::PointerWorld() const {
  engine::Vec2 screen = engine::Input::mousePosition();
  if (engine::Camera* cam = engine::Camera::main()) return cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  return screen;
}

void GameBlock::OnMouseDown() {
  auto* stage = StageManager::GetInstance();
  // With a booster picked, the press starts no drag.
  if (stage && stage->SelectItem != board::EUseItem::NONE) return;
  dragStartPosition_ = PointerWorld();
  isMouseDown_ = true;
}

void GameBlock::OnMouseDrag() {
  auto* stage = StageManager::GetInstance();
  if (stage && stage->IsTutorialActive()) stage->TutorialConditionClear(board::ETutorialCondition::TOUCH);
  auto* bm = BlockManager::GetInstance();
  if (!bm || !bm->SwapOkay()) return;
  if (stage && stage->SelectItem != board::EUseItem::NONE) return;
  if (bm->SwapCount() != 0 || !isMouseDown_) return;
  Tile* cell = GetTile();
  // NONE asks about the cell in general; the chosen side is checked once the drag is long enough.
  if (!cell || !cell->IsSwapAble(EDirection::NONE)) return;
  dragEndPosition_ = PointerWorld();
  const engine::Vec2 d = dragEndPosition_ - dragStartPosition_;
  const EDirection dir = ChooseDragDirection(d.x, d.y, bm->DragRange());
  if (dir == EDirection::NONE || !cell->IsSwapAble(dir)) return;
  // Cleared before the swap, so one press starts at most one swap however far the pointer goes on.
  isMouseDown_ = false;
  cell->Swap(dir);
}

void GameBlock::OnMouseUp() {
  isMouseDown_ = false;
  // A release hands the block to the board's booster use, which acts only when one is picked.
  const EDepth depth = Property().depth;
  // The same two layers whose colliders SetProperty leaves on.
  if (depth != EDepth::NORMAL && depth != EDepth::TOP) return;
  Tile* cell = GetTile();
  auto* board = TileManager::GetInstance();
  if (cell && board && board->IsPreViewTile(cell)) board->ClickBlock(this);
}

}  // namespace blocks
