#include "board/StageManager.h"

#include "engine/core/Log.h"
#include "foundation/DataContainer.h"
#include "foundation/StageMapData.h"

namespace board {

using blocks::EColor;
using blocks::EID;

int StageManager::TotalStage() { return foundation::DataContainer::ReleasedStageCount(); }

void StageManager::Init() {
  moveCountForRewardItemAD = 0;
  CollectAnimCount = 0;
  stageInfo = StageInfo{};
}

const foundation::StageMapData* StageManager::CurrentRecordOrNull() const {
  auto* data = foundation::DataContainer::GetInstance();
  if (!data) return nullptr;
  return data->GetMapDataOrNULL(IsEditorMode ? -1 : StageNumber);
}

void StageManager::GameStart() { GameStartFrom(CurrentRecordOrNull()); }

void StageManager::GameStartFrom(const foundation::StageMapData* record) {
  ComboCount = 0;
  CollectAnimCount = 0;
  if (record) {
    stageInfo.moveCount = record->moveCount;
    for (int code : record->basicBlocks) {
      auto c = foundation::StageMapData::DecodeBasicBlock(code);
      stageInfo.AddBasicBlock(
          std::make_shared<BlockInfo>(static_cast<EID>(c.id), static_cast<EColor>(c.color), 1, 0),
          static_cast<float>(c.weight));
    }
    for (int code : record->missions) {
      if (code == -1) continue;
      auto m = foundation::StageMapData::DecodeMission(code);
      stageInfo.AddMissions(std::make_shared<MissionKind>(static_cast<EID>(m.id), static_cast<EColor>(m.color), m.count));
    }
  } else {
    engine::Log::Warning("StageManager: no record for stage ", StageNumber, "; the stage has no moves and no missions");
  }
  PreScore = 0;
  PreMoveCount = stageInfo.moveCount;
}

void StageManager::ShowScoreText(int score, CellPos matrix, EColor color) {
  // The floating number belongs to the presentation layer; nothing to show without it.
  (void)score;
  (void)matrix;
  (void)color;
}

void StageManager::CollectMission(EID id, EColor color, engine::Vec3 from, int value) {
  (void)from;
  (void)value;
  for (auto& m : stageInfo.GetMissions()) {
    if (m->ID != id || m->count <= 0) continue;
    if (id == EID::NORMAL && m->color != color) continue;
    --m->count;
    return;
  }
}

bool StageManager::IsSwapAbleInTuto(CellPos position, EDirection direction) const {
  (void)position;
  (void)direction;
  return !IsTutorialActive();
}

}  // namespace board
