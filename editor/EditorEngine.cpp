#include "editor/EditorEngine.h"

#include "board/StageManager.h"
#include "editor/EditorAutoModeControll.h"
#include "editor/EditorUI.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/DataContainer.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/GameDataObject.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SpriteContainer.h"
#include "foundation/TabletContainer.h"

namespace editor {

using foundation::DataContainer;
using foundation::StageMapData;

namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

}  // namespace

board::SpecialTileItemList* EditorEngine::SpawnTables() { return board::SpecialTileItemList::GetInstance(); }

void EditorEngine::Awake() {
  // The editor scene is entered without the boot: it makes the game data itself, and reads the
  // stage files afresh so that what was saved earlier is what opens.
  if (!DataContainer::GetInstance()) foundation::CreateGameDataObject();
  if (auto* data = DataContainer::GetInstance()) {
    data->Clear();
    data->InitData();
  }
  // Saved stages go where the game reads them, unless the run was given another folder.
  if (foundation::ResourceLoaderBase::OutputFolder() == ".")
    foundation::ResourceLoaderBase::SetOutputFolder(engine::Resources::Root() + "/MapData");

  auto depthRule = [](blocks::EID id) {
    auto* data = DataContainer::GetInstance();
    const blocks::BlockProperty* rule = data ? data->GetObstacleDataOrNULL(id) : nullptr;
    return rule ? rule->depth : blocks::EDepth::NORMAL;
  };
  auto tabletRule = [](int kind) {
    auto* tablets = engine::Runtime::Get().FindObjectOfType<foundation::TabletContainer>();
    if (!tablets) return Footprint{};
    foundation::TabletSize s = tablets->GetSize(kind);
    return Footprint{s.width, s.height};
  };
  map_ = std::make_unique<MapEditor>(depthRule, tabletRule);
  toggles_ = std::make_unique<EditorToggleManager>(
      *map_, engine::Runtime::Get().FindObjectOfType<foundation::SpriteContainer>(), SpawnTables());
  map_->SetToggleManager(toggles_.get());
  // The play scene's managers live in this scene too, for the test play; their ends come here.
  if (auto* stage = board::StageManager::GetInstance()) {
    stage->IsEditorMode = true;
    stage->Init();
  }
  if (auto* pool = foundation::DynamicObjectPool::GetInstance()) pool->Init();
  board::StageManager::editorVictory = [] {
    if (auto* e = GetInstance()) e->ShowVictoryPopup();
  };
  board::StageManager::editorFail = [] {
    if (auto* e = GetInstance()) e->ShowFailPopup();
  };
  EditorAutoModeControll::playRecorded = [] {
    if (auto* e = GetInstance()) e->AutoModeTestController();
  };
  OpenStage();
  auto_.stopCycle = [this] { StopAllCoroutines(); };
}

void EditorEngine::Start() {
  // The board interface exists now: its indicator follows the drop direction chosen.
  map_->SetUIHook([this](board::EDirection d) {
    if (editorUI) editorUI->SetGravityRotation(d);
  });
  map_->SetUI();
  // A full-auto run goes on with this stage's first play.
  auto_.StartUp(board::StageManager::StageNumber);
  if (EditorAutoModeControll::_isAutoFull) StartCoroutine(AutoStart());
  toggles_->SelectIDClear();
}

void EditorEngine::Update() {
  if (!isTestStart_) map_->Frame();
}

void EditorEngine::OnDestroy() {
  // The next editor scene sets its own; no other scene has a map editor to call.
  if (GetInstance() && GetInstance() != this) return;
  board::StageManager::editorVictory = nullptr;
  board::StageManager::editorFail = nullptr;
  EditorAutoModeControll::playRecorded = nullptr;
}

void EditorEngine::OpenStage() {
  const int stage = board::StageManager::StageNumber;
  map_->SetStageNumber(stage);
  refusal_.clear();
  // Opening a stage starts from what a fresh scene holds.
  toggles_->ResetPanels();
  map_->ResetCells();
  const std::string name = foundation::ResourceLoaderBase::StageFileName(stage);
  auto loaded = foundation::ResourceLoader<StageMapData>::Load(name);
  const StageMapData* record = nullptr;
  StageMapData read;
  if (loaded.status == foundation::LoadStatus::Missing) {
    auto* data = DataContainer::GetInstance();
    record = data ? data->GetMapDataOrNULL(-2) : nullptr;
    ShowStatus("stage " + std::to_string(stage) + " has no file: the base map is open", false);
  } else {
    std::vector<std::string> problems = loaded.problems;
    // A stage saved before it had a mission opens to be finished.
    if (loaded.ok()) problems = loaded.record.Problems(false);
    if (!problems.empty()) {
      refusal_ = name + ".json refused: " + Joined(problems);
      engine::Log::Error("editor: ", refusal_);
      map_->MapSetting(nullptr);
      ShowStatus(refusal_, true);
      return;
    }
    read = std::move(loaded.record);
    record = &read;
    ShowStatus("stage " + std::to_string(stage) + " open", false);
  }
  map_->MapSetting(record);
  // A record that names no sub-map still plays its first one.
  if (toggles_->GetMultiMap().empty()) toggles_->MultiMap().ToggleChange(0, 0, true);
  if (record) {
    if (auto* data = DataContainer::GetInstance()) data->SetFirstMapData(*record);
  }
}

void EditorEngine::LoadBaseMap() {
  for (const auto& m : toggles_->GetMissions()) toggles_->SetMission(m.eID, m.eColor, 0);
  refusal_.clear();
  auto* data = DataContainer::GetInstance();
  map_->MapSetting(data ? data->GetMapDataOrNULL(-2) : nullptr);
  if (toggles_->GetMultiMap().empty()) toggles_->MultiMap().ToggleChange(0, 0, true);
  ShowStatus("base map open: saving writes it as stage " + std::to_string(Stage()), false);
}

std::vector<std::string> EditorEngine::Warnings() const {
  std::vector<std::string> out;
  if (toggles_->GetMissions().empty()) out.push_back("Mission Count Zero: the game plays no stage without a mission");
  if (map_->TunnelEntrances().size() > map_->TunnelExits().size()) out.push_back("a tunnel entrance has no exit and is not saved");
  if (toggles_->StageBlocks().IsRed()) out.push_back("refill weights above 100 %");
  return out;
}

bool EditorEngine::SaveData() {
  if (!refusal_.empty()) {
    ShowStatus("not saved: " + refusal_ + " (start from the base map to replace it)", true);
    return false;
  }
  StageMapData& record = map_->Record();
  map_->ApplyData(record);
  if (auto* data = DataContainer::GetInstance()) data->LoadTestMapData(record);
  if (toggles_->GetMissions().empty()) engine::Log::Error("Mission Count Zero");
  // Never write a file the game could not read; a stage without a mission yet is kept (the
  // game refuses to play it, and the warning says so).
  if (auto problems = record.Problems(false); !problems.empty()) {
    std::string text = "not saved, the game would refuse it: " + Joined(problems);
    for (const auto& w : Warnings()) text += "; " + w;
    ShowStatus(text, true);
    return false;
  }
  if (!DataContainer::GetInstance() || !DataContainer::GetInstance()->SaveMapData(record)) {
    ShowStatus("not saved: the file could not be written", true);
    return false;
  }
  std::string text = "saved " + foundation::ResourceLoaderBase::Pad(record.stageNum, 4) + ".json";
  for (const auto& w : Warnings()) text += "; " + w;
  ShowStatus(text, false);
  return true;
}

void EditorEngine::MoveStage(int stage) {
  if (stage < kMinStage || stage > kMaxStage) return;
  board::StageManager::StageNumber = stage;
  engine::SceneManager::LoadScene(kSceneName);
}

void EditorEngine::GoMapSelectStage() { engine::SceneManager::LoadScene(kSelectSceneName); }

void EditorEngine::ShowStatus(const std::string& text, bool error) {
  status_ = text;
  statusError_ = error;
  map_->Touch();
}

}  // namespace editor
