// The rules of the stage being played: which stage it is (a game-wide static, set before the
// play scene opens), its moves, score and missions, the record the board and refill draw new
// pieces from, and the flags the swap checks read. The turn logic adds the end of a stage, the
// stars and the tutorial hooks to this class.
#pragma once

#include <vector>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/EDirection.h"
#include "board/EUseItem.h"
#include "board/StageInfo.h"
#include "board/Tile.h"
#include "engine/core/Math.h"
#include "foundation/Singleton.h"

namespace foundation {
class StageMapData;
}

namespace board {

class StageManager : public Singleton<StageManager> {
 public:
  static inline int StageNumber = 0;
  static inline int CollectAnimCount = 0;
  static inline bool isAnimOn = false;
  // The number of released stages.
  static int TotalStage();

  int PreScore = 0;
  int PreMoveCount = 0;
  EUseItem SelectItem = EUseItem::NONE;
  int ComboCount = 0;
  bool IsEditorMode = false;
  int moveCountForRewardItemAD = 0;
  StageInfo stageInfo;

  void Init();
  // Reads the current stage's record into the stage info: moves, refill table, missions.
  void GameStart();
  // The same from a given record (null: a stage of nothing).
  void GameStartFrom(const foundation::StageMapData* record);
  // The record the board is built from: the editor's map in editor mode, else StageNumber's.
  const foundation::StageMapData* CurrentRecordOrNull() const;

  void AddScore(int score) { PreScore += score; }
  void ShowScoreText(int score, CellPos matrix, blocks::EColor color);
  // A piece of that kind left the board: the first open mission for it counts one down.
  void CollectMission(blocks::EID id, blocks::EColor color, engine::Vec3 from, int value);
  std::vector<MissionKindRef>& GetMissions() { return stageInfo.GetMissions(); }
  BlockInfoRef GetBlockInfo() const { return stageInfo.GetRandomBlock(); }
  int GetBlockColorCount() const { return stageInfo.GetColorCount(); }

  // Tutorial hooks; without a tutorial every swap is allowed.
  bool IsTutorialActive() const { return false; }
  bool IsSwapAbleInTuto(CellPos position, EDirection direction) const;
  void TutorialTouched() {}

  bool WantsUpdate() const override { return false; }
};

}  // namespace board
