// The editor scene's test play and the full-auto cycle that drives it.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "editor/EditorAutoModeControll.h"
#include "editor/EditorEngine.h"
#include "editor/EditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "foundation/DataContainer.h"
#include "presentation/AnimationManager.h"

namespace editor {

using foundation::DataContainer;
using foundation::StageMapData;

namespace {

// A handle that yields no object is skipped, and an object already in the wanted state gets no
// second SetActive call.
void ShowAll(const std::vector<engine::Handle<engine::GameObject>>& objects, bool on) {
  for (const auto& h : objects)
    if (engine::GameObject* g = h.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

// Linear search, first match wins; null means no play of this stage is recorded. The pointer goes
// into the shared list, so use it before a co_await lets other code change that list.
const StageChallengeInfo* RecordOf(int stage) {
  for (const auto& r : EditorAutoModeControll::_isChallengeInfo)
    if (r._isStage == stage) return &r;
  return nullptr;
}

}  // namespace

// One toggle for both directions, with isTestStart_ deciding which. While the flag is set, Update
// stops calling the map editor's Frame.
void EditorEngine::ClickGameTest() {
  if (!isTestStart_) {
    isTestStart_ = true;
    map_->PointerUp();
    if (editorUI) editorUI->isTest(true);
    ShowAll(editUseObjects, false);
    // The play runs on the panels' current state, encoded here into the record and handed over in
    // memory; no stage file is written.
    StageMapData& record = map_->Record();
    map_->ApplyData(record);
    if (auto* data = DataContainer::GetInstance()) data->LoadTestMapData(record);
    // The turn machine's first state sets the edit map up as a stage.
    if (auto* logic = board::LogicManager::GetInstance()) logic->Init();
    else engine::Log::Error("editor: the scene has no turn machine; the test play cannot start");
    map_->Touch();
    return;
  }
  isTestStart_ = false;
  if (editorUI) editorUI->isTest(false);
  if (auto* stage = board::StageManager::GetInstance()) stage->Clear();
  if (auto* blocksManager = blocks::BlockManager::GetInstance()) blocksManager->Clear();
  if (auto* board = board::TileManager::GetInstance()) board->Clear();
  if (auto* logic = board::LogicManager::GetInstance()) logic->Clear();
  presentation::AnimationManager::Clear();
  if (editorUI) editorUI->GameEnd();
  toggles_->SelectIDClear();
  ShowAll(editUseObjects, true);
  map_->Touch();
  // In a full-auto run, ending a play schedules the next step, so the cycle goes on without a
  // click.
  if (EditorAutoModeControll::_isAutoMode && EditorAutoModeControll::_isAutoFull) StartCoroutine(AutoModeTestChange());
}

void EditorEngine::AutoModeTestController() { StartCoroutine(AutoModeTestChange()); }

void EditorEngine::ShowVictoryPopup() {
  if (editorUI) editorUI->ShowVictoryPopup();
}

void EditorEngine::ShowFailPopup() {
  if (editorUI) editorUI->ShowFailPopUp();
}

engine::Routine EditorEngine::AutoModeTestChange() {
  co_await engine::WaitSeconds(1.f);
  const int stage = board::StageManager::StageNumber;
  const StageChallengeInfo* record = RecordOf(stage);
  // A missing record counts as unfinished. With TestCount 5, a count of 4 leads to another play
  // and 5 moves on.
  if (record && record->_isChallenge_Count >= EditorAutoModeControll::TestCount) {
    // Past the last released stage there is nothing to test: the run ends with this stage's file.
    if (stage >= board::StageManager::TotalStage()) {
      engine::Log::Info("auto test: stage ", stage, " is the last released stage; the run ends here");
      auto_.AutoModeCheck(false);
      co_return;
    }
    // Set before the load, because the new scene's Awake opens whatever stage this static number
    // names.
    board::StageManager::StageNumber = stage + 1;
    // The new scene's start-up writes this stage's file and begins the next stage's plays.
    engine::SceneManager::LoadScene(kSceneName);
    co_return;
  }
  // Plays remain. If a play is still running, this toggle ends it, and the routine started there
  // begins the next one.
  co_await engine::WaitSeconds(1.f);
  ClickGameTest();
}

engine::Routine EditorEngine::AutoStart() {
  co_await engine::WaitSeconds(1.f);
  ClickGameTest();
}

}  // namespace editor
