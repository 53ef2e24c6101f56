// The game's static data: every stage's map record, the obstacle rules by id, the tutorial index
// and scripts and the table of each stage's first mission. Filled once at boot (and again when
// the stage editor starts) from the text assets, then read by the board, the block manager, the
// world map, the tutorials and the editor. Records are handed out by pointer and owned here for
// the whole run.
//
// Bad data never reaches the board: a stage file that is missing or malformed is served as a
// copy of the base map, stored under its own number, so editing one stage's record can never
// change the base map or another stage.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "blocks/BlockProperty.h"
#include "blocks/EID.h"
#include "foundation/PracticeTutorialData.h"
#include "foundation/Singleton.h"
#include "foundation/StageMapData.h"
#include "foundation/TutoData.h"
#include "foundation/WorldMapDecoData.h"
#include "foundation/WorldMapStageData.h"

namespace foundation {

class DataContainer : public Singleton<DataContainer> {
 public:
  // Where the container learns the game-wide current stage and the number of released stages
  // (the stage rules and the build options own them). Until set: stage 0, and as many released
  // stages as there are numbered stage files.
  static void SetStageNumberSource(std::function<int()> source);
  static void SetReleasedStageSource(std::function<int()> source);
  static int CurrentStageNumber();
  static int ReleasedStageCount();

  // Everything, in order: base map, obstacle rules, the current stage, tutorials; the mission
  // table is built again at its next call (it reads every stage file, and only the stage lists
  // ask for it: a headless play never does).
  void InitData();
  void LoadBaseMapData();
  void LoadObstacleData();
  void LoadMapData(int stageNumber);
  void LoadTutoData();
  void SaveMissionID();

  // Entry k-1 is the block id of stage k's first mission (-1 for none); the last entry is 0.
  const std::vector<int>& GetMissionID();

  // The stage record to play or edit: the stored one; for -1 the edit map; any other number
  // without a record gets its own copy of the base map (the editor asks -2 for it). Never null.
  StageMapData* GetMapDataOrNULL(int stageNum);
  const StageMapData& GetBaseData() const { return _baseMapdata; }

  // The stage editor's test map (stage -1) and the map it opened with.
  StageMapData editMapdata;
  void LoadTestMapData(const StageMapData& editData) { editMapdata = editData; }
  void SetFirstMapData(const StageMapData& data);
  const StageMapData& GetFirstMapData() const { return _firstMapdata; }

  // Editor output below the output folder (ResourceLoaderBase::OutputFolder): "0042.json",
  // "WorldMapDecoData/03_07.json", "WorldMapStageData/03_07.json". False when not written.
  bool SaveMapData(const StageMapData& mapData);
  bool SaveWorldMapDecoData(const WorldMapDecoData& mapData);
  bool SaveWorldMapStageData(const WorldMapStageData& mapData);
  // Read afresh at every call; null when the page is absent or malformed.
  std::unique_ptr<WorldMapDecoData> LoadWorldMapDecoData(int iTheme, int iNumber) const;
  std::unique_ptr<WorldMapStageData> LoadWorldMapStageData(int iTheme, int iNumber) const;

  // The shared rules of an id, or null when "BlockData" has no row for it.
  const blocks::BlockProperty* GetObstacleDataOrNULL(blocks::EID id) const;
  const std::map<blocks::EID, blocks::BlockProperty>& ObstacleRules() const { return _obstacleData; }

  // The tutorial id of a stage, or -1; its steps (read at the first call), or null.
  int GetTutorialNumber(int stageNum) const;
  const std::vector<PracticeTutorialData>* GetTutorialDataListOrNull(int stageNum) const;

  // Empties the stage records, the rules and the tutorial index (not the scripts or missionID).
  void Clear();
  size_t LoadedStageCount() const { return _mapData.size(); }
  bool HasStageRecord(int stageNum) const { return _mapData.count(stageNum) > 0; }

  // Reads one stage file's text; false (with a log line naming source and field) when it is
  // not a playable record. Shared by the loader and the fuzz target.
  static bool ReadStageText(const std::string& text, const std::string& source, StageMapData& out);
  // A 9 by 9 board of plain pieces, for when even the base map is unusable.
  static StageMapData BuiltInBaseMap();

  bool WantsUpdate() const override { return false; }

 private:
  std::map<int, StageMapData> _mapData;
  std::map<blocks::EID, blocks::BlockProperty> _obstacleData;
  std::map<int, TutoData> _tutoData;
  // The tutorial script of an index row, read on its first use.
  const PracticeTutorialDataList* Script(const TutoData& row) const;

  mutable std::map<int, PracticeTutorialDataList> _pracTutoData;
  mutable std::set<int> _scriptsTried;
  StageMapData _baseMapdata;
  StageMapData _firstMapdata;
  std::vector<int> missionID;
  bool missionIDBuilt_ = false;
};

}  // namespace foundation
