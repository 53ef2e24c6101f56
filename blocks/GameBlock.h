// One object on one layer of one board cell: a plain piece, a special, an obstacle or one cell
// of a multi-cell object. It holds its identity (id, colour, hit points, extra value), its own
// copy of its rules and its cell, and everything all blocks share: the fall along waypoints, the
// swap move, the passage through tunnels, the drag that starts a swap, the basic damage rules,
// highlighting, the choice of picture and the return to the pool. Subclasses add what differs.
//
// Blocks are only made by the block manager's factory and set up in the order Init, Setting,
// SetProperty, placement, ApplySprite. Anything kept across frames refers to a block through a
// handle: the pool renews a block's identity when it takes it back.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/Block.h"
#include "blocks/BlockProperty.h"
#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "blocks/EItem.h"
#include "blocks/WatchedValue.h"
#include "board/CountedFlag.h"
#include "board/EDirection.h"
#include "engine/anim/Tween.h"
#include "engine/core/Collider2D.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace board {
class GameTile;
}

namespace blocks {

// Blocks speak of sides all the time; the board's direction names read the same here.
using board::EDirection;

struct ItemBlockList;  // matching and specials

struct MatchMarkTag;
struct BombedTag;
struct PopConditionTag;
struct MasterBlockTag;
struct ColourTag;
struct MovingTag;
struct DropMovingTag;

// A block's mark that the drop step sends it on. Every change of any block's mark is counted,
// so that the gravity passes can tell a board they have already read from one whose marks moved;
// so is every mark turned on. How many live marks are on is kept too, so that a pass can tell
// when none is.
class DropMark {
 public:
  DropMark() = default;
  DropMark(const DropMark& other) : on_(other.on_) { onCount_ += on_; }
  DropMark& operator=(const DropMark& other) {
    Set(other.on_);
    return *this;
  }
  ~DropMark() { onCount_ -= on_; }
  operator bool() const { return on_; }  // NOLINT: reads as the plain flag it replaces
  DropMark& operator=(bool on) {
    Set(on);
    return *this;
  }
  static unsigned long long Changes() { return changes_; }
  static unsigned long long TurnsOn() { return turnsOn_; }
  static long long OnCount() { return onCount_; }

 private:
  void Set(bool on) {
    if (on == on_) return;
    on_ = on;
    onCount_ += on ? 1 : -1;
    turnsOn_ += on;
    ++changes_;
  }
  bool on_ = false;
  static inline unsigned long long changes_ = 0;
  static inline unsigned long long turnsOn_ = 0;
  static inline long long onCount_ = 0;
};

class GameBlock : public Block {
  // First, on the block's first lines after the component's own: what each step of a fall and
  // each end of a drop read of every piece.
  board::CountedFlag<MovingTag> isMoving_;
  board::CountedFlag<DropMovingTag> isDropMoving_;
  bool isTunnel_ = false;
  float speed_ = 0;
  std::vector<engine::Vec3> destination_;
  engine::Handle<board::GameTile> tile_;
  // Where the block last stood in the block manager's list when the end of a drop looked it up.
  int listPlaceHint_ = 0;

 public:
  // The mark the drop step sends the block on (read with its cell at the end of every drop).
  DropMark IsDropped;

  using Tile = board::GameTile;
  using EDirection = board::EDirection;

  // Scene data of the template.
  engine::Handle<engine::BoxCollider2D> collider;
  engine::Handle<engine::SpriteRenderer> blockRenderer;
  // Its picture and touch area are components of its own copy.
  void Relink(const engine::CloneMap& map) override {
    collider = map.Of(collider.Get());
    blockRenderer = map.Of(blockRenderer.Get());
  }
  // Overlays the block carries: a time bomb's turns label, a special's dummy picture.
  engine::Handle<engine::GameObject> timerLabel;
  engine::Handle<engine::GameObject> dummyObject;

  // Marks of one pop step, cleared on every block when it ends; each keeps count of the blocks
  // holding it, so the clearing skips a board where none does.
  board::CountedFlag<MatchMarkTag> IsMatchMark;
  bool IsCombine = false;
  int RainbowLightningCount = 0;
  board::CountedFlag<BombedTag> IsBombed;
  board::CountedFlag<PopConditionTag> IsPopConditionClear;
  board::CountedFlag<MasterBlockTag> IsMasterBlock;
  std::map<EDirection, int> directionMatchCounts;
  std::vector<engine::Handle<GameBlock>> serventBlocks;
  engine::Handle<GameBlock> myMasterBlock;

  EColor Color() const { return color_; }
  EID ID() const { return id_; }
  // Inline: the drop and match passes ask it of every piece many times a step.
  Tile* GetTile() const { return tile_.Get(); }
  bool IsMoving() const { return isMoving_; }
  bool IsDropMoving() const { return isDropMoving_; }
  bool IsTunnel() const { return isTunnel_; }
  bool IsRainbowActive() const { return isRainbowActive_; }
  EID MasterItemKind() const { return masterID_; }
  const BlockProperty& Property() const { return property_; }
  // The stack version (GameTile::StackVersion) the rules last changed at.
  unsigned long long RulesWritten() const { return rulesWritten_; }
  // The rules, to change in place (the cells' stack readings are told).
  BlockProperty& MutableProperty();
  int HP() const { return hp_; }
  void SetHP(int hp) { hp_ = hp < 0 ? 0 : hp; }
  int ETC() const { return etc_; }
  void SetETC(int etc) { etc_ = etc; }
  float Speed() const { return speed_; }
  const std::vector<engine::Vec3>& Destinations() const { return destination_; }
  // What the block draws: a catalogue picture name (empty: nothing) at a sorting order.
  const std::string& SpriteName() const { return spriteName_; }
  int SortingOrder() const { return sortingOrder_; }
  engine::Color Tint() const { return tint_; }
  bool IsHighlighted() const { return highlighted_; }

  virtual void Init();
  virtual void Setting(EColor color, EID id, int hp, int etc);
  // One physics step of the fall.
  void FallStep(float dt);
  virtual void SetProperty(const BlockProperty* record);
  virtual void SetTile(Tile* tile);
  virtual void ApplySprite();
  virtual void Pop(bool isShowParticle);
  virtual void Attacked(int damage, bool isShowParticle);
  virtual void BombPop();
  virtual void JamPop();
  virtual void SidePop(EColor color, EDirection direction);
  virtual void BombSidePop();
  virtual void ItemCreatePop(GameBlock* masterBlock);
  virtual bool Drop(Tile* targetTile);
  virtual bool Move(Tile* targetTile);
  virtual void Remove();
  virtual void Clear();
  virtual void Swap(Tile* tile);
  virtual void ActiveAbility() {}
  virtual void SetHighlight(bool value);

  void SetTilePosition();
  void SetPosition(Tile* tile = nullptr);
  void SetStartTile(Tile* tile);
  void DropEnd();
  bool IsDropAble() const { return property_.moveProperty.Drop && GetTile() != nullptr; }
  bool IsDropAbleMaybe() const;
  // The same, through the board's picture: what a fall asks as it reaches its last waypoint.
  bool MayFallOn() const;
  bool EnterTunnel(Tile* targetTile, EDirection startDirection, EDirection endDirection);
  void SetAnimTrigger(std::string_view name);
  void SetAnimBool(std::string_view name, bool value);
  // Forgets the cell without touching its stack (the caller moves the block elsewhere).
  void ForgetTile() {
    if (!(tile_ == engine::Handle<Tile>())) NoteCellChange();
    tile_.Reset();
  }
  // Moves on whenever any block's own cell changes (SetTile, ForgetTile).
  static unsigned long long CellChanges() { return cellChanges_; }
  // The blocks whose own cell changed, in order of their changes (a block changing cells twice
  // in a row listed once): fn(block) for each one listed after `mark` (a CellLogMark() taken
  // earlier); false, calling nothing, when those are no longer all kept. A pass that keeps where
  // every listed block stands reads these instead of every block.
  static unsigned long long CellLogMark() {
    // A change after a mark is always listed after it, even one of the block listed last.
    cellLogRead_ = cellLog_.size();
    return cellLogBase_ + cellLog_.size();
  }
  template <class F>
  static bool ForEachCellChangeSince(unsigned long long mark, F&& fn) {
    if (mark < cellLogBase_ || mark > cellLogBase_ + cellLog_.size()) return false;
    for (size_t k = static_cast<size_t>(mark - cellLogBase_); k < cellLog_.size(); ++k) fn(cellLog_[k]);
    return true;
  }
  // Whether any live block anywhere is in a move or a fall: the board's "is anything moving"
  // questions need not visit every block while none is.
  static bool AnyMoving() { return board::CountedFlag<MovingTag>::SetCount() > 0; }
  static bool AnyDropMoving() { return board::CountedFlag<DropMovingTag>::SetCount() > 0; }
  // Moves on whenever any block's colour changes.
  static unsigned long long ColourChanges() { return WatchedValue<EColor, ColourTag>::Changes(); }
  void SetRenderTint(engine::Color c) { tint_ = c; }

  // Colour-bomb lightning: fired once, converts its targets as the bolts land.
  void StartRainbow(const std::vector<GameBlock*>& blocks, EID targetID, bool isJam);
  void SetIDWhenActiveRainbow(EID objectID);
  void SetEndLightning();

  // Matching and specials: the run-marking path, the shape classifier, the master that becomes
  // a special and the pieces that slide into it, and the shuffle motion.
  void MarkMatch(EDirection direction, int matchCount, EColor color);
  void MarkMatchCount(EDirection direction, int matchCount, EColor color);
  void MakePopList(std::vector<GameBlock*>& list, EColor color);
  std::vector<ItemBlockList> ItemCreateCheck(const std::vector<GameBlock*>& PopList);
  void SetMasterBlock(EItem item);
  // What every block of a resolved shaped entry does; ItemCreatePop and its overrides run it.
  void ItemCreatePopBase(GameBlock* masterBlock);
  void AddServentBlock(GameBlock* block);
  void OnEndServentMoving();
  void EndServentMoving(GameBlock* serventBlock);
  void MoveShuffle(Tile* tile);

  // The drag direction for a pointer movement (world units, y up), tested right, left, up,
  // down by strict comparison; NONE while the movement is within the range.
  static EDirection ChooseDragDirection(float dx, float dy, float range);

  // Pointer on the block's collider.
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void FixedUpdate() override;

 protected:
  // The one-cell fall that pieces and movable obstacles share: refused onto a cell that holds a
  // piece, while moving or in a tunnel; otherwise the block joins the cell and its fall is queued.
  bool DropOneCell(Tile* targetTile);

  // Starts falling at the start speed unless already falling, and queues the waypoint.
  void QueueFallTo(engine::Vec3 waypoint);
  void StopFallSequence();
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
  void SetColorValue(EColor c) { color_ = c; }
  void SetIdValue(EID id) { id_ = id; }
  // The motion flags go through these: a cell's stack reading depends on them.
  void SetMoving(bool v);
  void SetDropMoving(bool v);
  engine::Vec3 CellSize() const;
  engine::TweenHandle dropSequence_{};

 private:
  engine::Routine TunnelPassage(engine::Handle<Tile> target, EDirection endDirection);
  engine::Vec2 PointerWorld() const;

  BlockProperty property_ = Blank();
  unsigned long long rulesWritten_ = 0;
  static BlockProperty Blank() {
    BlockProperty p;
    p.depth = static_cast<EDepth>(0);
    return p;
  }
  WatchedValue<EColor, ColourTag> color_ = EColor::NONE;
  EID id_ = EID::NONE;
  int hp_ = 1;
  int etc_ = 0;
  EID masterID_ = EID::NONE;
  bool isRainbowActive_ = false;
  void NoteCellChange();
  static inline unsigned long long cellChanges_ = 0;
  // The blocks whose cell changed; cellLogBase_ entries were let go before the first.
  static inline std::vector<engine::Handle<GameBlock>> cellLog_;
  static inline unsigned long long cellLogBase_ = 0;
  static inline size_t cellLogRead_ = 0;  // entries up to here may lie before a mark: never merged
  bool isMouseDown_ = false;
  engine::Vec2 dragStartPosition_{};
  engine::Vec2 dragEndPosition_{};
  std::string spriteName_;
  int sortingOrder_ = 0;
  engine::Color tint_ = engine::Color::White();
  bool highlighted_ = false;

  friend class BlockManager;
  friend class MatchCells;  // reads tile_ without resolving it, once per cell per match check
};

}  // namespace blocks

// After the class: the inline GetTile resolves a handle to the cell, which needs the whole type.
#include "board/GameTile.h"
