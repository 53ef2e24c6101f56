#include "foundation/DataContainer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/ObstacleData.h"
#include "foundation/ResourceLoader.h"

namespace foundation {
namespace {

std::function<int()>& StageNumberSource() {
  static std::function<int()> f;
  return f;
}
std::function<int()>& ReleasedStageSource() {
  static std::function<int()> f;
  return f;
}

// Stage files are MapData/NNNN.json; the base map, notes and files of another extension are not
// stages.
int StageNumberOfFile(const std::string& file) {
  if (file.size() != 9 || file.compare(4, 5, ".json") != 0) return 0;
  if (!std::all_of(file.begin(), file.begin() + 4, [](unsigned char c) { return std::isdigit(c); })) return 0;
  return std::stoi(file.substr(0, 4));
}

int CountNumberedStageFiles() {
  int highest = 0;
  for (const std::string& file : engine::Resources::ListFiles("MapData")) highest = std::max(highest, StageNumberOfFile(file));
  return highest;
}

// The longest stage list the mission table is built for, so a wrong source cannot make boot
// allocate or read without end.
constexpr int kMaxStages = 99999;

}  // namespace

void DataContainer::SetStageNumberSource(std::function<int()> source) { StageNumberSource() = std::move(source); }
void DataContainer::SetReleasedStageSource(std::function<int()> source) { ReleasedStageSource() = std::move(source); }

int DataContainer::CurrentStageNumber() { return StageNumberSource() ? StageNumberSource()() : 0; }

int DataContainer::ReleasedStageCount() {
  int n = ReleasedStageSource() ? ReleasedStageSource()() : CountNumberedStageFiles();
  return std::clamp(n, 0, kMaxStages);
}

void DataContainer::InitData() {
  LoadBaseMapData();
  LoadObstacleData();
  LoadMapData(CurrentStageNumber());
  LoadTutoData();
  missionIDBuilt_ = false;
}

StageMapData DataContainer::BuiltInBaseMap() {
  StageMapData m;
  m.moveCount = 20;
  m.mapSize = 11;
  for (int c = 0; c < 4; ++c) m.basicBlocks.push_back(StageMapData::EncodeBasicBlock(0, c, 100));
  m.multimapOrder = {0};
  m.tiles.assign(81, StageMapData::EncodeTile(0, 3));
  for (int x = 0; x < 9; ++x) m.tiles[x] = StageMapData::EncodeTile(2, 3);  // pieces enter at the top row
  m.missions = {StageMapData::EncodeMission(10, 0, 0)};
  return m;
}

bool DataContainer::ReadStageText(const std::string& text, const std::string& source, StageMapData& out) {
  LoadResult<StageMapData> r = ResourceLoader<StageMapData>::Parse(text, source);
  if (!r.ok()) return false;  // already logged
  std::vector<std::string> problems = r.record.Problems();
  if (!problems.empty()) {
    std::string fields;
    for (const auto& p : problems) fields += (fields.empty() ? "" : ", ") + p;
    engine::Log::Error(source, ": unplayable field ", fields);
    return false;
  }
  out = std::move(r.record);
  // The three object lists are read side by side: entries past the shortest are never placed.
  const size_t xy = out.object_XY.size(), etcId = out.object_EtcID.size(), colorHp = out.object_ColorHp.size();
  if (xy != etcId || xy != colorHp)
    engine::Log::Warning(source, ": object_XY, object_EtcID and object_ColorHp hold ", xy, ", ", etcId, " and ", colorHp,
                         " entries; only the first ", std::min({xy, etcId, colorHp}), " objects are placed");
  return true;
}

void DataContainer::LoadBaseMapData() {
  const std::string name = "MapData/Base_Mapdata";
  auto text = engine::Resources::LoadText(name);
  StageMapData base;
  if (!text) {
    engine::Log::Error(name, ": missing; a built-in 9 by 9 board stands in");
    base = BuiltInBaseMap();
  } else if (!ReadStageText(*text, name, base)) {
    engine::Log::Error(name, ": unusable; a built-in 9 by 9 board stands in");
    base = BuiltInBaseMap();
  }
  // The edit map gets its own parse, so editing it never reaches the base map.
  _baseMapdata = base;
  editMapdata = std::move(base);
}

void DataContainer::LoadObstacleData() {
  const std::string name = "BlockData";
  LoadResult<ObstacleDataList> r = ResourceLoader<ObstacleDataList>::Load(name, FieldsWanted::All());
  if (r.status == LoadStatus::Missing) {
    engine::Log::Error(name, ": missing; every obstacle plays with the plain piece rules");
    return;
  }
  if (r.status == LoadStatus::Loaded && r.record.obstacleDatas.empty())
    engine::Log::Error(name, ": obstacleDatas is empty; every obstacle plays with the plain piece rules");
  // A malformed file was logged; its well-formed rows still load, the broken ones are skipped.
  for (auto& [id, rules] : r.record.ToProperties(name, r.problems)) _obstacleData.emplace(id, rules);
}

void DataContainer::LoadMapData(int stageNumber) {
  if (_mapData.count(stageNumber)) return;  // the record stored first stays
  // Stage -1 is the edit map: a copy of the base map stored under its number (data read while a
  // test play is current) would stand in front of it for good.
  if (stageNumber == -1) return;
  const std::string name = ResourceLoaderBase::StageFileName(stageNumber) + ".json";
  StageMapData record;
  // Only the .json file is the stage: "0012" or "0012.txt" beside it are not read.
  auto text = stageNumber > 0 ? engine::Resources::LoadText(name) : std::nullopt;
  if (!text || !ReadStageText(*text, name, record)) {
    if (stageNumber > 0)
      engine::Log::Warning(name, text ? ": refused; the base map stands in" : ": no stage file; the base map stands in");
    record = _baseMapdata;
    record.stageNum = stageNumber;
  } else if (record.stageNum != stageNumber) {
    // The file's name says which stage it is; the editor writes the same number inside.
    engine::Log::Warning(name, ": stageNum ", record.stageNum, " is not the file's number; read as ", stageNumber);
    record.stageNum = stageNumber;
  }
  _mapData.emplace(stageNumber, std::move(record));
}

void DataContainer::LoadTutoData() {
  const std::string indexName = "PracticeTutorialData";
  LoadResult<TutoDataList> index = ResourceLoader<TutoDataList>::Load(indexName, FieldsWanted::All());
  if (index.status == LoadStatus::Missing) {
    engine::Log::Error(indexName, ": missing; no stage has a tutorial");
    return;
  }
  if (index.record.tutoDatas.empty()) engine::Log::Error(indexName, ": tutoDatas is empty; no stage has a tutorial");
  for (size_t i = 0; i < index.record.tutoDatas.size(); ++i) {
    const TutoData& row = index.record.tutoDatas[i];
    const std::string at = "tutoDatas[" + std::to_string(i) + "]";
    // A row read only in part would start some tutorial on some stage: it is left out (logged).
    if (RecordReader::HasIssueAt(index.problems, at)) continue;
    if (row.id < 1 || row.id > 9999 || row.stage < 1) {
      engine::Log::Error(indexName, ": ", at, row.id < 1 || row.id > 9999 ? ".id " : ".stage ",
                         row.id < 1 || row.id > 9999 ? row.id : row.stage, " is out of range; the row is left out");
      continue;
    }
    if (_tutoData.count(row.stage)) continue;  // first row of a stage wins
    _tutoData.emplace(row.stage, row);
  }
  // Scripts are read when their stage first asks (a play needs at most its own); one that was
  // missing or broken is tried again after the next load.
  _scriptsTried.clear();
}

const PracticeTutorialDataList* DataContainer::Script(const TutoData& row) const {
  if (auto it = _pracTutoData.find(row.id); it != _pracTutoData.end()) return &it->second;
  if (!_scriptsTried.insert(row.id).second) return nullptr;
  const std::string scriptName = "PTutoData/TUTO" + ResourceLoaderBase::Pad(row.id, 4);
  LoadResult<PracticeTutorialDataList> script =
      ResourceLoader<PracticeTutorialDataList>::Load(scriptName, FieldsWanted::All());
  if (script.status == LoadStatus::Missing) {
    engine::Log::Warning(scriptName, ": missing; stage ", row.stage, " starts without its tutorial");
    return nullptr;
  }
  if (!script.ok()) return nullptr;  // logged; a half-read script would guide the player wrongly
  std::string problems;
  if (script.record.pracTutoDatas.empty()) problems = "pracTutoDatas is empty";
  for (size_t i = 0; i < script.record.pracTutoDatas.size(); ++i)
    for (const std::string& p : script.record.pracTutoDatas[i].Problems())
      problems += (problems.empty() ? "pracTutoDatas[" : ", pracTutoDatas[") + std::to_string(i) + "]." + p;
  if (!problems.empty()) {
    engine::Log::Error(scriptName, ": ", problems, "; stage ", row.stage, " starts without its tutorial");
    return nullptr;
  }
  return &_pracTutoData.emplace(row.id, std::move(script.record)).first->second;
}

const std::vector<int>& DataContainer::GetMissionID() {
  if (!missionIDBuilt_) SaveMissionID();
  return missionID;
}

void DataContainer::SaveMissionID() {
  missionIDBuilt_ = true;
  int total = ReleasedStageCount();
  missionID.assign(static_cast<size_t>(total) + 1, 0);
  for (int k = 1; k <= total; ++k) {
    LoadMapData(k);
    const StageMapData& stage = _mapData.at(k);
    int first = stage.missions.empty() ? -1 : stage.missions.front();
    missionID[k - 1] = first == -1 ? -1 : StageMapData::DecodeMission(first).id;
  }
}

StageMapData* DataContainer::GetMapDataOrNULL(int stageNum) {
  auto it = _mapData.find(stageNum);
  if (it != _mapData.end()) return &it->second;
  if (stageNum == -1) return &editMapdata;
  LoadMapData(stageNum);
  return &_mapData.at(stageNum);
}

void DataContainer::SetFirstMapData(const StageMapData& data) {
  _firstMapdata = data;
  _firstMapdata.stageNum = CurrentStageNumber();
}

bool DataContainer::SaveMapData(const StageMapData& mapData) {
  return ResourceLoader<StageMapData>::SaveMapInfo(ResourceLoader<StageMapData>::ToJson(mapData), mapData.stageNum);
}

bool DataContainer::SaveWorldMapDecoData(const WorldMapDecoData& mapData) {
  return ResourceLoader<WorldMapDecoData>::SaveWorldMapDecoData(ResourceLoader<WorldMapDecoData>::ToJson(mapData),
                                                                mapData.WorldMapTheme, mapData.WorldMapNumber);
}

bool DataContainer::SaveWorldMapStageData(const WorldMapStageData& mapData) {
  return ResourceLoader<WorldMapStageData>::SaveWorldMapStageData(
      ResourceLoader<WorldMapStageData>::ToJson(mapData), mapData.WorldMapTheme, mapData.WorldMapNumber);
}

namespace {

// A page file holds its own theme and number; another page's is named (the file's place wins).
void PageNamesItself(const std::string& name, int theme, int number, int iTheme, int iNumber) {
  if (theme != iTheme)
    engine::Log::Warning(name, ": WorldMapTheme ", theme, " is not the page's theme ", iTheme, "; the page is read as its file");
  if (number != iNumber)
    engine::Log::Warning(name, ": WorldMapNumber ", number, " is not the page's number ", iNumber,
                         "; the page is read as its file");
}

}  // namespace

std::unique_ptr<WorldMapDecoData> DataContainer::LoadWorldMapDecoData(int iTheme, int iNumber) const {
  const std::string name = "WorldMapDecoData/" + ResourceLoaderBase::PageFileName(iTheme, iNumber);
  auto page = ResourceLoader<WorldMapDecoData>::LoadResource(name, FieldsWanted::All());
  if (!page) return page;
  if (!page->ListsAgree())
    engine::Log::Warning(name, ": lists of unequal length (", page->ListLengths(), "); only the first ", page->Count(),
                         " decorations are read");
  PageNamesItself(name, page->WorldMapTheme, page->WorldMapNumber, iTheme, iNumber);
  // A decoration that cannot be drawn on the page is left out; the others stay.
  for (int i = page->Count() - 1; i >= 0; --i) {
    const std::vector<std::string> problems = page->EntryProblems(i);
    if (problems.empty()) continue;
    std::string fields;
    for (const std::string& p : problems) fields += (fields.empty() ? "" : ", ") + p;
    engine::Log::Warning(name, ": ", fields, "; decoration ", i, " is left out");
    page->Remove(i);
  }
  return page;
}

std::unique_ptr<WorldMapStageData> DataContainer::LoadWorldMapStageData(int iTheme, int iNumber) const {
  const std::string name = "WorldMapStageData/" + ResourceLoaderBase::PageFileName(iTheme, iNumber);
  auto page = ResourceLoader<WorldMapStageData>::LoadResource(name, FieldsWanted::All());
  if (!page) return page;
  if (!page->ListsAgree())
    engine::Log::Warning(name, ": lists of unequal length (", page->ListLengths(), "); only the first ", page->Count(),
                         " buttons are read");
  PageNamesItself(name, page->WorldMapTheme, page->WorldMapNumber, iTheme, iNumber);
  // A button of no stage is left out; one placed or sized off the page is brought onto it at the
  // usual size, so that its stage can still be tapped.
  constexpr int kWidth = WorldMapDecoData::kPageWidth, kHeight = WorldMapDecoData::kPageHeight, kSize = 150;
  for (int i = page->Count() - 1; i >= 0; --i) {
    const std::vector<std::string> problems = page->EntryProblems(i);
    if (problems.empty()) continue;
    std::string fields;
    for (const std::string& p : problems) fields += (fields.empty() ? "" : ", ") + p;
    const int stage = page->Stage_SortNumber[i];
    if (stage < 1 || stage > 9999) {
      engine::Log::Warning(name, ": ", fields, "; button ", i, " is left out");
      page->Remove(i);
      continue;
    }
    auto fit = [](int& v, int lo, int hi, int fallback) { v = v < lo || v > hi ? fallback : v; };
    fit(page->Stage_XSizeDeltas[i], 1, kWidth, kSize);
    fit(page->Stage_YSizeDeltas[i], 1, kHeight, kSize);
    page->Stage_XPositions[i] = std::clamp(page->Stage_XPositions[i], -kWidth / 2 + kSize / 2, kWidth / 2 - kSize / 2);
    page->Stage_YPositions[i] = std::clamp(page->Stage_YPositions[i], kSize / 2, kHeight - kSize / 2);
    engine::Log::Warning(name, ": ", fields, "; stage ", stage, "'s button is placed on the page at the usual size");
  }
  return page;
}

const blocks::BlockProperty* DataContainer::GetObstacleDataOrNULL(blocks::EID id) const {
  auto it = _obstacleData.find(id);
  return it == _obstacleData.end() ? nullptr : &it->second;
}

int DataContainer::GetTutorialNumber(int stageNum) const {
  auto it = _tutoData.find(stageNum);
  return it == _tutoData.end() ? -1 : it->second.id;
}

const std::vector<PracticeTutorialData>* DataContainer::GetTutorialDataListOrNull(int stageNum) const {
  auto row = _tutoData.find(stageNum);
  if (row == _tutoData.end()) return nullptr;
  const PracticeTutorialDataList* script = Script(row->second);
  return script ? &script->pracTutoDatas : nullptr;
}

void DataContainer::Clear() {
  _mapData.clear();
  _obstacleData.clear();
  _tutoData.clear();
}

}  // namespace foundation
