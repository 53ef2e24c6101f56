// The editor's palette and stage panels in one hub: the current selection (object, colour, hit
// points, extra value, or a cell kind or drop direction), the colours and hit points offered for
// the chosen object by the sprite catalogue, the rail and tablet brushes, the special-tile spawn
// tables, and the panels of the stage (moves, colour count, refill, missions, sub-maps). Every
// change of selection is handed to the map editor, as the palette's controls do.
#pragma once

#include <string>
#include <vector>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/EDirection.h"
#include "board/ETileKind.h"
#include "board/SpecialTileItemList.h"
#include "editor/EditorMissionList.h"
#include "editor/EditorMultiMap.h"
#include "editor/EditorStageBlockList.h"
#include "editor/MapEditor.h"
#include "foundation/SpriteContainer.h"

namespace editor {

class EditorToggleManager {
 public:
  EditorToggleManager(MapEditor& map, const foundation::SpriteContainer* sprites,
                      board::SpecialTileItemList* spawnTables);

  // --- Selection --------------------------------------------------------------------------------
  // The objects the palette offers: the catalogue's block ids and the cell markers.
  std::vector<blocks::EID> OfferedIds() const;
  bool IsOffered(blocks::EID id) const;
  // Chooses an object; its colours and hit points are offered afresh and the first of each taken.
  void SetObjectID(blocks::EID id);
  void SetException(foundation::ExceptionList e, int value);
  void SetHP(int hp);
  void SetColor(blocks::EColor c);
  void SetEtcValue(int v);
  void SelectIDClear();
  // What the palette's lists offer for the current object (-1 entries are not offered).
  const std::vector<int>& OfferedHp() const { return offeredHp_; }
  const std::vector<blocks::EColor>& OfferedColors() const { return offeredColors_; }

  blocks::EID SelectObjectID() const { return selectObjectID_; }
  blocks::EColor SelectColor() const { return selectColor_; }
  int SelectHP() const { return selectHP_; }
  int EtcValue() const { return etcValue_; }
  foundation::ExceptionList Exception() const { return exception_; }
  int SelectValue() const { return selectValue_; }

  // Rail brush: kinds 1..12 lay pieces, 0 erases, 47 lays a rail cover; order 1..8.
  void SetRail(int kind, int order, int power, bool isRemove);
  const RailProperty& Rail() const { return rail_; }
  // The rail panel's order button: that conveyor is painted next and drawn solid on the board.
  void ChangeOrderButton(int order);
  // Tablet brush: shape (catalogue index) and rotation 0..3.
  void SetTablet(int kind, int rotation);
  int TabletKind() const { return tabletKind_; }
  int TabletRotation() const { return tabletRotation_; }

  // --- Spawn tables of special start cells ------------------------------------------------------
  // Table n's entries (the live entries, so weights changed here are what a test play draws
  // from); null for a number outside the tables.
  std::vector<board::SpecialItemStatus>* GetSpecialItems(int n);
  int SpecialTableCount() const;
  bool ChangeSpecialWeight(int table, size_t row, int percent);

  // --- Stage panels -----------------------------------------------------------------------------
  // The panels as a fresh scene has them: no missions, the plain-piece refill row, no sub-map.
  void ResetPanels();
  void SetMoveCount(int n) { moveCount_ = n; }
  int GetMoveCount() const { return moveCount_; }
  void SetBlockCount(int n) { blockCount_ = n; }
  int GetBlockCount() const { return blockCount_; }
  // A foundation field edited: empty text is ignored, no number counts as 0.
  void ChangeMoveText(const std::string& text);
  void ChangeBlockCountText(const std::string& text);

  void SetStageBlock(blocks::EID id, blocks::EColor color, int hp, int percent, int etc);
  std::vector<StageBlockInfo> GetStageBlock_Debug() const { return stageBlocks_.GetStageBlock_Debug(blockCount_); }
  EditorStageBlockList& StageBlocks() { return stageBlocks_; }
  const EditorStageBlockList& StageBlocks() const { return stageBlocks_; }

  // Sets (0 removes) a mission; refused without a picture for it.
  void SetMission(blocks::EID id, blocks::EColor color, int count);
  std::vector<MissionInfo> GetMissions() const { return missions_.Rows(); }
  EditorMissionList& Missions() { return missions_; }

  EditorMultiMap& MultiMap() { return multiMap_; }
  const EditorMultiMap& MultiMap() const { return multiMap_; }
  bool SetMultiMapSetting(int intMatrix, int order) { return multiMap_.SetMultiMapSetting(intMatrix, order); }
  std::vector<int> GetMultiMap() const { return multiMap_.GetMultiMap(); }

  // Adds a mission, or a refill row, from the current selection; false (with the log line) when
  // the selection cannot be added.
  bool ItemAdd();
  bool StageBlockAdd();
  // The ids that may be added to the refill table.
  static bool IsRefillId(blocks::EID id);

  // The score fields: kept as typed, saved nowhere.
  int score[3] = {0, 0, 0};

 private:
  // Hands the selection to the map editor.
  void LogMessage();
  void ChangeObject(blocks::EID id);
  void ChangeColorSprites(int hp);
  bool HasPicture(blocks::EID id) const;

  MapEditor& map_;
  const foundation::SpriteContainer* sprites_;
  board::SpecialTileItemList* spawnTables_;

  blocks::EID selectObjectID_ = blocks::EID::NONE;
  blocks::EColor selectColor_ = blocks::EColor::NONE;
  int selectHP_ = 1;
  int selectValue_ = 0;
  int etcValue_ = 0;
  foundation::ExceptionList exception_ = foundation::ExceptionList::NONE;
  std::vector<int> offeredHp_;
  std::vector<blocks::EColor> offeredColors_;
  RailProperty rail_;
  int tabletKind_ = 0;
  int tabletRotation_ = 3;

  int moveCount_ = 0;
  int blockCount_ = 0;
  EditorStageBlockList stageBlocks_;
  EditorMissionList missions_;
  EditorMultiMap multiMap_;
};

}  // namespace editor
