// One position of the board: its record (place, kind, drop direction), the stack of blocks that
// stand on it (at most one per depth layer), its links to the eight neighbours and to a tunnel
// partner, and the per-turn flags the resolution leaves on it. It answers what matching, gravity,
// swapping and refill ask of a cell and carries out the player's swap and one drop step.
//
// A cell never owns its blocks: the block manager's registry does. Taking a block off a cell
// neither clears it nor hands it back to the pool, and the stack holds handles, so a block that
// was cleared elsewhere simply stops showing up here.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "blocks/DirectionTile.h"
#include "blocks/ECombine.h"
#include "blocks/EColor.h"
#include "blocks/EDepth.h"
#include "blocks/EID.h"
#include "board/CountedFlag.h"
#include "board/Tile.h"
#include "engine/core/Object.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace blocks {
class GameBlock;
}

namespace board {

class TileManager;
struct DamagedTag;
struct BombActiveTag;
struct BombingTag;
struct RelicTargetTag;
struct SideDropTag;

class GameTile : public engine::Component {
 public:
  using BlockPtr = blocks::GameBlock*;

  // Border line objects of the template, in EDirection order (edges, then corners).
  std::array<engine::Handle<engine::GameObject>, 8> lines;
  // The background picture the cell shows (a catalogue name).
  std::string backgroundSprite;

  EDirection SideDropDirection = EDirection::NONE;
  CountedFlag<DamagedTag> IsDamagedThisTurn;
  CountedFlag<SideDropTag> IsSideDrop;
  bool IsDroppedBlock = false;
  CountedFlag<BombActiveTag> IsBombActive;
  bool IsDoubleRainbow = false;
  bool IsSwap = false;
  bool IsSpecialTile = false;
  int SpecialTileValue = -1;
  CountedFlag<RelicTargetTag> IsRelicTarget;
  // Blast bookkeeping, filled by the blast code.
  std::vector<std::vector<engine::Handle<GameTile>>> bombPopList;

  CellPos Matrix() const { return tile_.Matrix(); }
  ETileKind TileKind() const { return tile_.TileKind(); }
  EDirection DropDirection() const { return tile_.DropDirection(); }
  EDirection ReverseDirection() const { return reverseDirection_; }
  const Tile& GetTile() const { return tile_; }
  GameTile* EntranceTile() const { return tunnelEntrance_.Get(); }
  GameTile* ExitTile() const { return tunnelExit_.Get(); }
  BlockPtr NormalBlock() const { return GetBlockOrNULL(blocks::EDepth::NORMAL); }

  bool IsBombing() const { return bombingCount_ > 0; }
  // Whether any live cell anywhere has a running blast, is marked hit this step, or is marked
  // for a blast: passes over the board's cells skip a board where none is.
  static bool AnyBombing() { return CountedFlag<BombingTag>::SetCount() > 0; }
  static bool AnyDamagedThisTurn() { return CountedFlag<DamagedTag>::SetCount() > 0; }
  static bool AnyBombActive() { return CountedFlag<BombActiveTag>::SetCount() > 0; }
  static bool AnyRelicTarget() { return CountedFlag<RelicTargetTag>::SetCount() > 0; }
  static bool AnySideDrop() { return CountedFlag<SideDropTag>::SetCount() > 0; }
  // True adds one running blast, false takes one away (never below 0).
  void SetBombing(bool value);

  void Setting(CellPos matrix, ETileKind kind, EDirection dropDirection);
  void LineSetting();
  void ConnectTile(GameTile* tile, EDirection direction);
  GameTile* GetConnectTileOrNull(EDirection direction) const;
  void SetEntranceTunnel(GameTile* tile) { tunnelEntrance_ = tile; }
  void SetExitTunnel(GameTile* tile) { tunnelExit_ = tile; }
  engine::Vec3 GetPosition() const;

  BlockPtr GetBlockOrNULL(blocks::EDepth depth) const;
  BlockPtr GetTopBlockOrNull() const;
  // The live blocks of the stack, in the order they were added.
  std::vector<BlockPtr> Blocks() const;
  bool HasBlock(const blocks::GameBlock* block) const;
  void AddBlock(BlockPtr block);
  void RemoveBlock(BlockPtr block);

  // What the blocks of the stack allow, read in one pass over their handles. The gravity and
  // match questions below are made of it, and the flat board view keeps one per cell.
  struct StackReading {
    BlockPtr normal = nullptr;  // the first NORMAL-depth block
    int normals = 0;            // a block whose layer changed after it joined may make two
    bool othersPass = true;     // every block lets pieces through (AnotherDrop)
    bool normalsFall = true;    // every NORMAL-depth block may fall itself
    bool normalsLanded = true;  // every NORMAL-depth block is marked IsDropped
    bool popAble = true;        // as IsPopAble
    bool popRules = true;       // every block's rules let it pop (popAble is this, and no block moving)
  };
  // The live blocks a reading was made of, when they fit (count -1 when they do not).
  struct StackBlocks {
    static constexpr int kCapacity = 4;
    std::array<BlockPtr, kCapacity> blocks{};
    std::array<engine::Handle<blocks::GameBlock>, kCapacity> handles{};
    int count = 0;
  };
  StackReading ReadStack(StackBlocks* kept = nullptr) const;
  // Moves on with every write a StackReading depends on but motion: a block joining or leaving a
  // stack, a block's rules changing. With the object table's Retirements (a block that
  // dies or goes back to the pool drops out of every stack) it tells when readings still stand.
  static unsigned long long StackVersion() { return stackVersion_; }
  static void NoteStackChange() { ++stackVersion_; }
  // The same for a block's rules alone (which also move the stack version on); the change
  // answers the stack version it was made at.
  static unsigned long long RulesVersion() { return rulesVersion_; }
  static unsigned long long NoteRulesChange() {
    ++rulesVersion_;
    return ++stackVersion_;
  }
  // The stack version this cell's own list of blocks was last written at.
  unsigned long long StackWritten() const { return stackWritten_; }
  // The recent writes of any cell's list of blocks, oldest first, each with the stack version it
  // was made at and where the cell stood then, so that a reader can find the cells written since
  // a version without asking every cell (the cell may be gone: its address is only compared).
  // Writes older than WriteLogFloor have been let go.
  struct StackWrite {
    unsigned long long version = 0;
    const GameTile* cell = nullptr;
    CellPos at;
  };
  static const std::vector<StackWrite>& WriteLog() { return writeLog_; }
  static unsigned long long WriteLogFloor() { return writeLogFloor_; }

  bool IsPopAble() const;
  bool IsSwapAble(EDirection direction) const;
  bool IsDropAble(EDirection direction) const;
  bool IsDroppedAble() const;
  bool IsCreateBlock() const;
  // Moves one falling block a cell on and answers it (or null). `left` holds the blocks the drop
  // step has moved so far with the cell each left: none is handed straight back to that cell.
  using DropLeft = std::vector<std::pair<const blocks::GameBlock*, const GameTile*>>;
  blocks::GameBlock* Drop(const DropLeft* left = nullptr);
  // Drop's move, for a caller that knows the cell lets its piece go `direction` (the board's
  // picture, which has read the same stack and way out): what Drop does once its checks pass.
  blocks::GameBlock* DropToward(EDirection direction, const DropLeft* left);
  // DropToward its own drop direction for a caller that also knows where that leads (`target`,
  // through ladders or not, not refused as a fall straight back) and that `mover` is the stack's
  // only NORMAL-depth block: the board's picture, read since the stack and the links last changed.
  blocks::GameBlock* DropStraight(blocks::GameBlock* mover, GameTile* target, bool throughLadders, const DropLeft* left);
  void Swap(EDirection direction);
  void Clear();

  // Kinds a falling piece may come to rest on (a START only ever fills from its refill).
  static constexpr bool TakesPieces(ETileKind kind) {
    return kind != ETileKind::VOID && kind != ETileKind::LADDER && kind != ETileKind::START;
  }

  // From `from` onward, passes over ladder cells, each leading on in its own drop direction.
  // Null when a ladder leads off the board or round in a circle: such a way is closed.
  static GameTile* PassLadders(GameTile* from, int* laddersPassed = nullptr);

  // Whether the scene holds a stage editor, which keeps hidden border lines for editing. The
  // editor installs its probe; the game has none.
  static void SetEditorProbe(std::function<bool()> probe);

  // Blasts and combinations: the rays registered on this cell as its centre (each with whether it
  // carries jam, or whether an anti-bomb block has stopped it), the hits of a blast, of a side pop
  // and of a floor pop, jam, and the single entry of every combination-sized effect.
  using CellList = std::vector<engine::Handle<GameTile>>;
  std::vector<std::pair<blocks::DirectionTile, bool>> jamTiles;
  std::vector<std::pair<CellList, bool>> rocketJamTiles;
  std::vector<blocks::DirectionTile> shieldDirectionTiles;
  std::vector<std::pair<CellList, bool>> shieldTileLists;
  int BombingCount() const { return bombingCount_; }
  void RegisterBombPop(blocks::GameBlock* block);
  void RegisterBombStartTile(blocks::EID id);
  void RegisterBombStartTile(blocks::ECombine combine);
  void RegisterBombTile(const std::vector<blocks::DirectionTile>& dTiles);
  void RegisterDoubleBombTile(const std::vector<blocks::DirectionTile>& dTiles);
  void BombPop();
  void SidePop(blocks::EColor color, EDirection direction);
  void RegisterSidePop(blocks::EColor color);
  void BombSidePop();
  void RegisterBombSidePop();
  void RegisterFloorPop();
  bool IsAntiBomb() const;
  bool IsJamHateBlock() const;
  bool IsFreeJam() const;
  void RegisterJamPop();
  void RegisterCombinePop(blocks::ECombine combine, blocks::EColor color);

  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<GameTile>(*this); }
  // Its border lines are objects of its own copy.
  void Relink(const engine::CloneMap& map) override {
    for (auto& line : lines) line = map.Of(line.Get());
  }

 private:
  void ApplyImage();
  // The last part of a move: `b` leaves for `target` (into its tunnel when the way passes ladders)
  // unless the drop step has just brought it from there.
  bool MoveOnto(blocks::GameBlock* b, GameTile* target, bool throughLadders, const DropLeft* left);
  void PruneStack();
  // The part of IsDropAble after the stack: the tunnel exit, or the way `direction` leads.
  bool OpenToward(EDirection direction, const TileManager* board) const;

  void Written();
  static inline unsigned long long stackVersion_ = 0;
  static inline std::vector<StackWrite> writeLog_;
  static inline unsigned long long writeLogFloor_ = 0;
  static inline unsigned long long rulesVersion_ = 0;
  unsigned long long stackWritten_ = 0;

  Tile tile_;
  EDirection reverseDirection_ = EDirection::UP;
  int bombingCount_ = 0;
  CountedFlag<BombingTag> bombing_;  // bombingCount_ > 0
  std::vector<engine::Handle<blocks::GameBlock>> blocks_;
  // Neighbours by direction value (UP to DOWN_RIGHT; NONE has none).
  static constexpr size_t kDirections = 9;
  std::array<engine::Handle<GameTile>, kDirections> connectTiles_{};
  std::array<bool, kDirections> connected_{};
  engine::Handle<GameTile> tunnelExit_;
  engine::Handle<GameTile> tunnelEntrance_;
};

}  // namespace board
