#include "editor/EditorScenes.h"

#include "board/SpecialTileItemList.h"
#include "editor/EditorBoardView.h"
#include "editor/EditorEngine.h"
#include "editor/EditorPaletteView.h"
#include "editor/EditorStageSelect.h"
#include "editor/EditorWidgets.h"
#include "editor/TextFrame.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace editor {

namespace {

// A landscape desktop canvas that keeps its layout in any window.
engine::GameObject* EditorCanvas(const char* name) {
  auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  cam->isMain = true;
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
    // The palette offers the same spawn tables a play rolls.
    engine::GameObject::Create("SpecialTileItemList")->AddComponent<board::SpecialTileItemList>()->Load(board::SpecialTileItemList::kFileName);
    engine::GameObject::Create("MapEditor")->AddComponent<EditorEngine>();
    engine::GameObject* root = EditorCanvas("EditorCanvas");
    root->AddComponent<EditorBoardView>();
    root->AddComponent<EditorPaletteView>();
    auto* fps = EditorWidgets::Text("FrameRate", root, {1530, 4}, {64, 28}, 20, "", engine::ui::TextAnchor::MiddleRight);
    fps->gameObject().AddComponent<TextFrame>()->_frameText = fps;
  });
  engine::SceneManager::Register(EditorEngine::kSelectSceneName, [](engine::Scene&) {
    EditorCanvas("EditorStageSelectCanvas")->AddComponent<EditorStageSelect>();
  });
}

}  // namespace editor
