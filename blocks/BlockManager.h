// The play scene's manager of blocks: the registry of every live block (in registration order,
// which is the order board-wide scans visit), the factory that makes blocks from pool templates,
// the id tables (kinds, big objects, the pairing of specials), sprite lookups, the bookkeeping of
// the player's swap and the motion questions the turn states poll. Matching, special creation,
// hints, combinations, colour bombs and the obstacle phase add their operations to this class.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "blocks/BigObject.h"
#include "blocks/EBlockKind.h"
#include "blocks/ECombine.h"
#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "blocks/ItemInfo.h"
#include "blocks/MatchCells.h"
#include "board/BlockInfo.h"
#include "board/FallQueries.h"
#include "engine/core/GameObject.h"
#include "foundation/Singleton.h"

namespace board {
class GameTile;
}

namespace blocks {

struct BigSize {
  int width = 0;
  int height = 0;
  bool operator==(const BigSize&) const = default;
};

class BlockManager : public Singleton<BlockManager> {
 public:
  static int FireworkCount;

  float dragRange = 0.5f;

  bool IsSwapAble = false;
  // Open popups that cover the board (the pause, the continue offer...); kept by the popups
  // themselves. While any is open the idle board draws no attention to itself.
  int coveringPopups = 0;
  bool IsBoardCovered() const { return coveringPopups > 0; }
  bool IsEndObstacleActive = true;
  int RelicCoolTime1 = 1;
  int RelicCoolTime2 = 1;
  int clearBombCount = 0;
  ECombine combine = ECombine::NONE;
  bool hasJamInCombine = false;

  float DragRange() const { return dragRange; }
  int SwapCount() const { return swapCount_; }
  bool HasJamInCombine() const { return hasJamInCombine; }
  GameBlock* GetFirstBlock() const { return firstBlock_.Get(); }
  GameBlock* GetSecondBlock() const { return secondBlock_.Get(); }

  // Set-up and tables. Init fills the tables only when they are empty, so a second Init (or an
  // Init after a scene reused the manager) never doubles an entry.
  void Init();
  void Clear();
  EBlockKind GetBlockKind(EID id) const;
  bool IsBigBlock(EID id) const;
  BigSize GetBigObjSize(EID id) const;
  // A new copy of the big object's template; null for other ids or without a pool.
  engine::GameObject* GetBigObject(EID id) const;
  // The pairing of two specials by the sum of their kinds; NONE when the sum pairs nothing.
  ECombine GetCombine(int itemSum) const;
  const std::map<int, ECombine>& Combines() const { return combines_; }

  // The pool template a block of this id is made from.
  static std::string TemplateNameFor(EID id, bool hasObstacleRules);

  // Blocks.
  GameBlock* GetGameBlockOrNull(EID id);
  void AddBlock(GameBlock* block);
  void RemoveBlockFromList(GameBlock* block);
  // Live registered blocks, in registration order.
  std::vector<GameBlock*> Blocks() const;
  // The same without building a list, for passes that neither make nor clear blocks: fn on each
  // block in turn, or until pred holds for one.
  template <class F>
  void ForEachBlock(F&& fn) const {
    for (const auto& h : blockList_)
      if (GameBlock* b = h.Get()) fn(b);
  }
  template <class P>
  bool AnyBlock(P&& pred) const {
    for (const auto& h : blockList_)
      if (GameBlock* b = h.Get(); b && pred(b)) return true;
    return false;
  }
  size_t BlockCount() const;
  std::vector<GameBlock*> GetBlocksToUseID(EID id) const;
  int GetCountToUseIDandPreview(EID id) const;
  GameBlock* GetRandomNormalBlockOrNull() const;
  bool IsActiveBomb() const;
  GameBlock* GetConnectBlockOrNull(GameBlock* block, board::EDirection direction) const;
  void BombEnd();
  void SetBlockPosition();
  void HighlightOff();

  // Sprites: catalogue picture names.
  std::string GetBlockSprite(EID id, EColor color, int hp) const;
  std::string GetMissionSprite(EID id) const;
  std::string GetTileSprite(int num) const;
  std::string GetBigSideColorSprite(EColor color) const;

  // The player's swap.
  void InputSwapBlock(GameBlock* first, GameBlock* second);
  void StartBlockSwap() { ++swapCount_; }
  void EndBlockSwap();
  bool IsSwapEnd() const;
  void ReverseSwap();
  void ClearSwapBlock();
  bool SwapOkay() const;

  // Motion.
  bool IsMovingEnd() const;
  bool IsDropMoving() const;
  void EndDrop();

  // Blasts and combinations: the pairing of the swap, jam, and colour-bomb targets.
  bool IsCombineBlocks();
  void ActiveCombine();
  // The first piece's cell, then the second's; empty when either piece is missing.
  std::vector<board::GameTile*> GetCombineTiles() const;
  void MoneyItemJamApply(board::GameTile* tile);
  static bool IsJamHater(EID id);
  void RegisterRainbow(EColor color, EID targetID, GameBlock* block, bool isJam);
  EColor GetMostColor() const;
  std::vector<GameBlock*> GetBlocksToUsingColor(EColor color) const;
  // Stage-clear bonus and reward specials. The missile leaves from a scene position (the moves
  // counter); the reward flyer is scene data.
  engine::Handle<engine::GameObject> rewardChangeItem;
  void CreateChangeBlockMissile(engine::Vec3 startPosition);
  void ShowClearBomb();
  void AddStartItem(int ranNum);
  void SetBlockToItem(EID ID);
  void RegisterBombBlock();

  // Matching and specials. The groups of the last PopCheck wait in the pop list until Pop or
  // ClearPopCondition (a check that finds nothing marks no piece); the masters' specials wait in
  // itemList until CreateSpecialBlock.
  std::vector<ItemInfo> itemList;
  bool PopCheck(bool isFirstSetting);
  // Whether the flood group holds a straight run of three; `at` holds each block's cell as
  // `cells` numbers it.
  bool NormalPopCheck(const std::vector<GameBlock*>& floodBlocks, const std::vector<int>& at, MatchCells& cells);
  void Pop();
  void ClearPopCondition();
  void ChangeColorToMapSetting(const std::vector<board::CellPos>& etc);
  bool FishCheck(const std::vector<GameBlock*>& floodBlocks) const;
  void MakePopList();
  size_t PopGroupCount() const { return popList_.size(); }
  void AddCreateItem(const ItemInfo& info);
  void CreateSpecialBlock();
  void SetNotMasterBlock();
  // The rhombus and the colour bomb draw through a pooled stand-in picture on the block.
  void AttachSpecialDummy(GameBlock* block);
  // Hint search: the best swap on the shown window, or none when no swap makes a match. It
  // changes nothing on the board; it brings the board's picture up to date to read it.
  std::optional<HintInfo> HintCheck();

  // Obstacles: the obstacle phase, broken rainbow boxes, opened gift boxes, invisible boxes and
  // the relic cool-downs.
  std::vector<engine::Handle<BigObject>> rainbowBoxList;
  std::vector<std::pair<engine::Handle<board::GameTile>, board::BlockInfo>> openBoxList;
  void ActiveObstacle();
  void AddRainbowBox(BigObject* box);
  bool IsRainbowBoxBroken() const { return !rainbowBoxList.empty(); }
  void ActiveRainbowBox();
  void AddOpenBox(board::GameTile* cell, const board::BlockInfo& info);
  void CreateGiftBlock();
  void DestroyInvisibleBox();
  void RelicCountCheck();
  // A block made the standard way on the cell; null when the factory gives none.
  GameBlock* CreateBlockOn(board::GameTile* cell, EID id, EColor color, int hp, int etc);
  engine::Routine ObstacleRoutine();
  engine::Routine RainbowBoxRoutine(engine::Handle<BigObject> box);

  // Whether the block stands on a cell of the 9 by 9 window being played.
  static bool IsInPreview(const GameBlock* block);

  bool WantsUpdate() const override { return false; }

 private:
  void InitCombine();

  // What the match check and the end of a drop read the cells through: the scene board's picture,
  // or without a board this one, which asks the cells themselves.
  board::FallQueries& Picture();
  board::FallQueries fall_;
  // The match check's reading of the cells and its flood group, kept to reuse their memory.
  MatchCells matchCells_;
  // The hint search's own reading, so that it leaves the match check's lines as they were.
  MatchCells hintCells_;
  std::vector<GameBlock*> floodGroup_;
  std::vector<int> floodCells_;
  std::vector<GameBlock*> marked_;
  // One pass of the match check's flood over the listed pieces; with `sieve`, seeds in clusters
  // with no line of three are passed over, and a seed off the picture ends the pass.
  enum class FloodEnd { kNone, kFound, kLeftPicture };
  FloodEnd Flood(MatchCells& cells, bool sieve);

  // The board as an end of a drop left it when it changed no mark: the picture's readings, the
  // marks, where blocks stand and the list of blocks. An end of a drop on a board still so would
  // leave every mark as it is again (the idle steps while pieces only finish their fall).
  struct DropEndState {
    const void* board = nullptr;
    unsigned long long readings = 0, marks = 0, cells = 0, list = 0;
    bool operator==(const DropEndState&) const = default;
  };
  DropEndState DropEndNow(const board::FallQueries& fall) const;
  std::optional<DropEndState> dropEndIdleAt_;
  // The marks the end of a drop has set so far, while it knows no other mark is on.
  std::vector<const DropMark*> setMarks_;
  // Where each listed block stands, by its place in blockList_: on no cell, on a cell the picture
  // holds (with the slot a piece there is sent after, if any), or on one it does not. Kept while
  // the picture's shape stands, from the list's changes and the blocks' cell changes, so that an
  // end of a drop that knows no mark is on reads only the blocks it marks.
  struct DropEntry {
    enum Place : uint8_t { kNoCell, kPictured, kUnpictured };
    engine::Handle<GameBlock> block;
    int onward = board::FallQueries::kNowhere;
    Place place = kNoCell;
  };
  struct DropEntriesKey {
    const board::FallQueries* picture = nullptr;
    engine::ObjectTable::Id boardId{};  // a board made since at the same place is another board
    unsigned long long shape = 0, list = 0, cellLog = 0;
  };
  void SyncDropEntries(const board::FallQueries& fall);
  // The entry of block b (h resolved), listed at `place`.
  static DropEntry DropEntryOf(const engine::Handle<GameBlock>& h, GameBlock* b, size_t place,
                               const board::FallQueries& fall);
  std::vector<DropEntry> dropEntries_, dropEntriesSpare_;
  std::optional<DropEntriesKey> dropEntriesAt_;
  // The board as a match check left it when it found no run could start (MatchCells::MayHoldRun):
  // the board, its shape, the picture's readings, the blocks' cells and colours.
  struct NoRunState {
    const void* board = nullptr;
    engine::ObjectTable::Id boardId{};
    unsigned long long shape = 0, readings = 0, cells = 0, colours = 0;
    bool operator==(const NoRunState&) const = default;
  };
  NoRunState NoRunNow(const board::TileManager& board, const board::FallQueries& fall) const;
  std::optional<NoRunState> noRunAt_;
  unsigned long long listChanges_ = 0;  // blocks added to or taken off blockList_

  std::map<int, ECombine> combines_;
  std::vector<engine::Handle<GameBlock>> blockList_;
  // Removals since entries of blocks gone another way were last cleared out of blockList_.
  int removalsSincePurge_ = 0;
  std::vector<std::vector<engine::Handle<GameBlock>>> popList_;
  std::vector<EID> bigObjList_;
  std::map<EID, BigSize> bigSizeDictionary_;
  std::map<EBlockKind, std::vector<EID>> blockKindList_;
  std::map<const board::GameTile*, board::BlockInfoRef> giftList_;
  engine::Handle<GameBlock> firstBlock_;
  engine::Handle<GameBlock> secondBlock_;
  int swapCount_ = 0;
};

}  // namespace blocks
