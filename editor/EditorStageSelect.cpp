/*
 * Shows one page of stage buttons as a widget tree that is thrown away and rebuilt when the page
 * changes. The arrow buttons only set page; LateUpdate sees that it differs from shownPage_ and
 * calls Rebuild, so a page click does not destroy the tree that holds the clicked button.
 */
#include "editor/EditorStageSelect.h"

#include <algorithm>
#include <set>
#include <string>

#include "board/StageManager.h"
#include "editor/EditorEngine.h"
#include "editor/EditorWidgets.h"
#include "editor/WorldMapEditorScroll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIImage.h"
#include "scenes/StageButton.h"

namespace editor {

using engine::GameObject;
using W = EditorWidgets;

void EditorStageSelect::Start() {
  // Stages count from 1 and pages from 0: stage 60 gives 59 / 60 = 0, stage 61 gives 1, and the
  // max keeps stage 0 on the first page.
  page = std::max(0, board::StageManager::StageNumber - 1) / kPerPage;
  Rebuild();
}

void EditorStageSelect::LateUpdate() {
  if (page != shownPage_) Rebuild();
}

void EditorStageSelect::Rebuild() {
  shownPage_ = page;
  if (GameObject* old = root_.Get()) GameObject::Destroy(old);
  GameObject* root = W::Box("StageList", &gameObject(), {0, 0}, {1600, 1000});
  root_ = root;
  std::set<int> withFile;
  for (const auto& name : engine::Resources::List("MapData")) {
    // Only names made of digits alone go on, since stoi throws on a name like "abc" and would read
    // "12b" as 12.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    withFile.insert(std::stoi(name));
  }
  W::Text("Title", root, {40, 20}, {500, 60}, 40, "STAGE EDITOR", engine::ui::TextAnchor::MiddleLeft);
  W::Button("WorldMapPages", root, {560, 20}, {300, 60}, "World-map pages",
            [] { engine::SceneManager::LoadScene(WorldMapEditorScroll::kSceneName); });
  W::Button("PrevPage", root, {900, 20}, {120, 60}, "<<", [this] { page = std::max(0, page - 1); });
  W::Text("PageLabel", root, {1030, 20}, {240, 60}, 30,
          std::to_string(page * kPerPage + 1) + " - " + std::to_string(page * kPerPage + kPerPage));
  W::Button("NextPage", root, {1280, 20}, {120, 60}, ">>",
            [this] { page = std::min(EditorEngine::kMaxStage / kPerPage, page + 1); });
  for (int i = 0; i < kPerPage; ++i) {
    const int stage = page * kPerPage + i + 1;
    if (stage > EditorEngine::kMaxStage) break;
    // Ten buttons to a row: i = 23 falls in column 3 of row 2, at x 490 and y 400.
    GameObject* b = W::Button("Stage_" + std::to_string(stage), root,
                              {40.f + 150.f * static_cast<float>(i % 10), 120.f + 140.f * static_cast<float>(i / 10)},
                              {140, 120}, std::to_string(stage), [stage] { scenes::StageButton::OpenInEditor(stage); });
    if (withFile.count(stage))
      if (auto* img = b->GetComponent<engine::ui::UIImage>()) img->color = engine::Color(0.2f, 0.45f, 0.3f, 1);
  }
}

}  // namespace editor
