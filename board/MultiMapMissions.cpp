/*
 * Judges the shown window by the stage's first mission: its id picks one test, made over the block
 * manager's blocks or put to the board, and later missions are not read.
 */
#include "board/MultiMapMissions.h"

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"

namespace board {

namespace {

bool AnyInWindow(const TileManager& board, blocks::EID id) {
  // Without a block manager nothing is found, so the missions tested through here count as done.
  auto* bm = blocks::BlockManager::GetInstance();
  if (!bm) return false;
  for (blocks::GameBlock* b : bm->GetBlocksToUseID(id))
    if (const GameTile* cell = b->GetTile(); cell && board.IsPreViewTile(cell)) return true;
  return false;
}

}  // namespace

bool IsMissionClearInPreMap(StageManager& stage, TileManager& board) {
  using blocks::EID;
  const auto& missions = stage.GetMissions();
  if (missions.empty() || !missions.front()) return true;
  const EID id = missions.front()->ID;
  switch (id) {
    case EID::GOLD:
    case EID::RELIC_IN_INVISIBLE_BOX:
    case EID::GLASS_COLOR:
    case EID::CLAM:
    case EID::TURN_BOX:
    case EID::DOUBLE:
      return !AnyInWindow(board, id);
    case EID::JAM: {
      auto* bm = blocks::BlockManager::GetInstance();
      const int playable = board.GetPreViewTile(ETileKind::NORMAL) + board.GetPreViewTile(ETileKind::START) +
                           board.GetPreViewTile(ETileKind::END);
      // The counts must match exactly: 30 normal, 4 start and 2 end cells need a jam count of 36.
      // Unlike above, a missing block manager leaves this mission undone.
      return bm && playable == bm->GetCountToUseIDandPreview(EID::JAM);
    }
    case EID::TABLET:
      return !board.IsTabletInPreViewTile();
    case EID::DROP_RELIC1:
    case EID::DROP_RELIC2:
    case EID::DROP_RELIC3:
      return board.CheckRelicMultimap(id);
    case EID::BIG_SIDE:
      return !board.IsBigObjInPreViewTile(EID::BIG_SIDE);
    default:
      return true;
  }
}

}  // namespace board
