// The play scene's manager of blocks: the registry of every live block (in registration order,
// which is the order board-wide scans visit), the factory that makes blocks from pool templates,
// the id tables (kinds, big objects, the pairing of specials), sprite lookups, the bookkeeping of
// the player's swap and the motion questions the turn states poll. Matching, special creation,
// hints, combinations, colour bombs and the obstacle phase add their operations to this class.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "blocks/EBlockKind.h"
#include "blocks/ECombine.h"
#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "blocks/GameBlock.h"
#include "board/BlockInfo.h"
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

  // Whether the block stands on a cell of the 9 by 9 window being played.
  static bool IsInPreview(const GameBlock* block);

  bool WantsUpdate() const override { return false; }

 private:
  void InitCombine();

  std::map<int, ECombine> combines_;
  std::vector<engine::Handle<GameBlock>> blockList_;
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
