#include "editor/EditorScenes.h"

#include "board/GameScene.h"
#include "board/LogicManager.h"
#include "board/SpecialTileItemList.h"
#include "board/TileManager.h"
#include "editor/EditorBoardView.h"
#include "editor/EditorEngine.h"
#include "editor/EditorPaletteView.h"
#include "editor/EditorStageSelect.h"
#include "editor/EditorUI.h"
#include "editor/WorldMapEditorScene.h"
#include "editor/WorldMapEditorScroll.h"
#include "editor/EditorWidgets.h"
#include "editor/TextFrame.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/CameraWork.h"
#include "presentation/PlaySceneDressing.h"

namespace editor {

namespace {

// A landscape desktop canvas that keeps its layout in any window. Its camera only clears the
// screen when another camera (the test play's board) is the scene's main one.
engine::GameObject* EditorCanvas(const char* name, bool mainCamera = true) {
  auto* cam = engine::GameObject::Create(mainCamera ? "Main Camera" : "EditorCamera")->AddComponent<engine::Camera>();
  cam->isMain = mainCamera;
  if (!mainCamera) {
    cam->cullingMask = 0;
    cam->depth = -1;
  }
  engine::GameObject* root = engine::GameObject::Create(name);
  engine::ui::EnsureRect(*root);
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->referenceResolution = {1600, 1000};
  canvas->matchWidthOrHeight = 0.5f;
  auto* back = root->AddComponent<engine::ui::UIImage>();
  back->color = engine::Color(0.12f, 0.13f, 0.17f, 1);
  back->raycastTarget = false;
  return root;
}

}  // namespace

void RegisterEditorScenes() {
  engine::SceneManager::Register(EditorEngine::kSceneName, [](engine::Scene&) {
    // The play scene's managers, for the test play: board, blocks, stage rules, effect counters,
    // the pool and the turn machine, with the board's camera gliding between sub-maps.
    board::BuildBoardObjects();
    if (auto* board = board::TileManager::GetInstance())
      if (engine::Camera* cam = board->mainCamera.Get()) cam->gameObject().AddComponent<presentation::CameraWork>();
    engine::GameObject::Create("LogicManager")->AddComponent<board::LogicManager>();
    // Drawn as the game draws it (cells, effects, particles), with the editor's own status panel
    // in place of the in-stage display.
    presentation::PlaySceneDressing::Dress(false);
    // The palette offers the same spawn tables a play rolls.
    engine::GameObject::Create("SpecialTileItemList")->AddComponent<board::SpecialTileItemList>()->Load(board::SpecialTileItemList::kFileName);
    auto* engineObj = engine::GameObject::Create("MapEditor")->AddComponent<EditorEngine>();
    engine::GameObject* root = EditorCanvas("EditorCanvas", false);
    engine::GameObject* boardView = EditorWidgets::Box("EditUseBoard", root, {0, 0}, {1600, 1000});
    boardView->AddComponent<EditorBoardView>();
    engine::GameObject* palette = EditorWidgets::Box("EditUsePalette", root, {0, 0}, {1600, 1000});
    palette->AddComponent<EditorPaletteView>();
    engineObj->editUseObjects = {boardView, palette};
    engineObj->editorUI = root->AddComponent<EditorUI>();
    auto* fps = EditorWidgets::Text("FrameRate", root, {1530, 4}, {64, 28}, 20, "", engine::ui::TextAnchor::MiddleRight);
    fps->gameObject().AddComponent<TextFrame>()->_frameText = fps;
  });
  engine::SceneManager::Register(EditorEngine::kSelectSceneName, [](engine::Scene&) {
    EditorCanvas("EditorStageSelectCanvas")->AddComponent<EditorStageSelect>();
  });
  engine::SceneManager::Register(WorldMapEditorScroll::kSceneName, [](engine::Scene&) { BuildWorldMapEditorScene(); });
}

}  // namespace editor
