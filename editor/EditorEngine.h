// The stage editor scene's manager: loads the game data afresh when the scene starts (so a stage
// saved earlier in the run is read back as written), opens the current stage into the map
// editor and its panels, and saves it as the stage file the game plays. A stage file that is
// damaged is refused with the file and field named, and cannot be overwritten until the designer
// starts again from the base map. Holds the one map editor and palette of the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/SpecialTileItemList.h"
#include "editor/EditorAutoMode.h"
#include "editor/EditorToggleManager.h"
#include "editor/MapEditor.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace editor {

class EditorUI;

class EditorEngine : public Singleton<EditorEngine> {
 public:
  static constexpr const char* kSceneName = "PC_EditorScene";
  static constexpr const char* kSelectSceneName = "EditorStageSelectScene";
  // Stage numbers the editor opens.
  static constexpr int kMinStage = 0, kMaxStage = 9999;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  MapEditor& Map() { return *map_; }
  EditorToggleManager& Toggles() { return *toggles_; }
  EditorAutoMode& Auto() { return auto_; }
  const EditorAutoMode& Auto() const { return auto_; }

  // Decodes the current stage: its file, the base map when it has none; a damaged file is
  // refused. Runs when the scene starts.
  void OpenStage();
  // Empties the missions and decodes the base map; a later save writes it under this stage.
  void LoadBaseMap();
  // Encodes the stage and writes it; false (with the reason shown) when refused or not written.
  bool SaveData();
  // The editor scene again, on another stage.
  void MoveStage(int stage);
  void GoMapSelectStage();

  int Stage() const { return map_->StageNumber(); }
  // Why the stage could not be opened (empty when it was).
  const std::string& Refusal() const { return refusal_; }
  // The last message for the designer: saved, a warning, an error.
  const std::string& Status() const { return status_; }
  bool StatusIsError() const { return statusError_; }
  // What the current stage lacks or loses when saved (no mission, an entrance without exit, a
  // refill over 100 %).
  std::vector<std::string> Warnings() const;
  void ShowStatus(const std::string& text, bool error);

  // --- Test play ----------------------------------------------------------------------------------
  // The scene's editing interface, hidden while a test play runs, and its test-play interface.
  std::vector<engine::Handle<engine::GameObject>> editUseObjects;
  EditorUI* editorUI = nullptr;

  // Starts a test play of the stage as edited when none runs (the play scene's managers on the
  // edit map), else tears the play down and returns to editing.
  void ClickGameTest();
  bool IsTestStart() const { return isTestStart_; }
  // A full-auto play was recorded: after a second, the next play or the next stage.
  void AutoModeTestController();
  // The stage rules' end of a test play: the editor's own panels.
  void ShowVictoryPopup();
  void ShowFailPopup();

  // The spawn tables of special start cells the palette shows (null when the scene has none).
  static board::SpecialTileItemList* SpawnTables();

 private:
  std::unique_ptr<MapEditor> map_;
  std::unique_ptr<EditorToggleManager> toggles_;
  EditorAutoMode auto_;
  engine::Routine AutoModeTestChange();
  engine::Routine AutoStart();

  bool isTestStart_ = false;
  std::string refusal_;
  std::string status_;
  bool statusError_ = false;
};

}  // namespace editor
