/*
 * Builds the page editor's object tree in code and hands its parts to one WorldMapEditorScroll,
 * which does the loading, editing and saving. The page lives in a vertical scroll view as a
 * background with two layers above it, one for decorations and one for stage buttons. Both kinds
 * are made from templates whose drag components move the object or, on the corner handle, resize
 * it. The side panel's buttons call straight into the editor component, so that component must
 * have its picture catalogue before the panel is built.
 */
#include "editor/WorldMapEditorScene.h"

#include <algorithm>
#include <string>

#include "editor/EditorEngine.h"
#include "editor/EditorStageSort.h"
#include "editor/EditorWidgets.h"
#include "editor/PageObjectDrag.h"
#include "editor/WorldMapEditorScroll.h"
#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/DataContainer.h"
#include "foundation/GameDataObject.h"

namespace editor {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using W = EditorWidgets;
namespace ui = engine::ui;

namespace {

// The page is taller than the 920 units of its scroll view, so at most 920 of its 2400 units show
// at once.
constexpr float kPageWidth = 1080, kPageHeight = 2400;

// A layer that covers the whole page, so its children are placed from the page's bottom centre.
GameObject* PageLayer(const char* name, GameObject* page) {
  GameObject* g = GameObject::Create(name, page);
  ui::EnsureRect(*g).Stretch();
  return g;
}

// The handle is a child of the object it resizes: with resize set, PageObjectDrag acts on the
// parent instead of on the handle. WorldMapEditorScroll later finds it by the name "Resize", so
// the two must agree.
void AddResizeHandle(GameObject& g) {
  GameObject* handle = GameObject::Create("Resize", &g);
  ui::RectTransform& r = ui::EnsureRect(*handle);
  r.Place({1, 0}, {26, 26}, {0, 0});
  handle->AddComponent<ui::UIImage>()->color = Color(1, 0.55f, 0.1f, 0.9f);
  handle->AddComponent<PageObjectDrag>()->resize = true;
}

engine::PrefabRef DecoTemplate() {
  return engine::MakePrefab("PageDeco", [](GameObject& g) {
    ui::EnsureRect(g);
    g.AddComponent<ui::UIImage>();
    g.AddComponent<PageObjectDrag>();
    AddResizeHandle(g);
  });
}

// A stage button carries EditorStageSort, which is also how the editor tells it from a decoration
// when it gathers the page for saving. Its number sits in an input field on a child named
// "Number".
engine::PrefabRef StageTemplate() {
  return engine::MakePrefab("PageStage", [](GameObject& g) {
    ui::EnsureRect(g).sizeDelta = {150, 150};
    g.AddComponent<ui::UIImage>()->sprite = "ui.map.node.open";
    g.AddComponent<PageObjectDrag>();
    auto* sort = g.AddComponent<EditorStageSort>();
    GameObject* fieldObj = GameObject::Create("Number", &g);
    ui::EnsureRect(*fieldObj).Place({0.5f, 0.5f}, {96, 56}, {0, 0});
    fieldObj->AddComponent<ui::UIImage>()->color = Color(0.05f, 0.06f, 0.09f, 0.85f);
    GameObject* textObj = GameObject::Create("Text", fieldObj);
    ui::EnsureRect(*textObj).Stretch();
    auto* text = textObj->AddComponent<ui::UIText>();
    text->fontSize = 34;
    text->alignment = ui::TextAnchor::MiddleCenter;
    auto* field = fieldObj->AddComponent<ui::InputField>();
    field->textComponent = text;
    field->contentType = ui::ContentType::IntegerNumber;
    field->characterLimit = 5;
    sort->inputField = field;
    // The listener keeps a handle rather than the bare pointer, so an edit that ends after the
    // component is gone finds null and does nothing.
    engine::Handle<EditorStageSort> handle(sort);
    field->onEndEdit.AddListener([handle](const std::string&) {
      if (auto* s = handle.Get()) s->ChangedSortingNumber();
    });
    // Comes after inputField is set, so the component already has its field when it gets its first
    // number.
    sort->SetSortingNumber(0);
    AddResizeHandle(g);
  });
}

// Lays out the controls right of the page and fills in the editor's button lists and labels. The
// callbacks hold the editor by reference, so it has to live as long as the buttons; loop values
// are captured by copy, giving each button its own number.
void SidePanel(GameObject* root, WorldMapEditorScroll& editor) {
  const float x = 1130;
  W::Text("ThemesLabel", root, {x, 70}, {440, 30}, 22, "theme", ui::TextAnchor::MiddleLeft);
  for (int t = 0; t < WorldMapEditorScroll::kThemes; ++t) {
    GameObject* b = W::Button("Theme_" + std::to_string(t), root, {x + 88.f * static_cast<float>(t), 100}, {84, 50}, std::to_string(t),
                              [&editor, t] { editor.SetWorldMapSprite(t); });
    // The list index must equal the theme number, because LoadMapObject marks the chosen button by
    // comparing the two.
    editor.worldThemeButton.emplace_back(b->GetComponent<ui::UIImage>());
  }
  W::Text("PagesLabel", root, {x, 160}, {440, 30}, 22, "page", ui::TextAnchor::MiddleLeft);
  for (int p = 0; p < WorldMapEditorScroll::kPages; ++p) {
    // Five buttons to a row: page 7 has column 2 and row 1, so it stands at x 1130 + 176 = 1306
    // and y 190 + 56 = 246.
    GameObject* b = W::Button("Page_" + std::to_string(p), root,
                              {x + 88.f * static_cast<float>(p % 5), 190 + 56.f * static_cast<float>(p / 5)}, {84, 50},
                              std::to_string(p), [&editor, p] { editor.SetWorldNumber(p); });
    editor.worldNumberButton.emplace_back(b->GetComponent<ui::UIImage>());
  }
  W::Text("CatalogueLabel", root, {x, 310}, {440, 30}, 22, "decorations (pick one, then add)", ui::TextAnchor::MiddleLeft);
  const auto names = editor.DecoSprites();
  // The grid holds six rows of seven. The last row starts at 344 + 5 * 63 = 659 and ends at 718,
  // just before the label at 730; further pictures get no button.
  for (size_t i = 0; i < names.size() && i < 42; ++i) {
    const std::string name = names[i];
    // The object name drops everything up to the first dot. A name without a dot stays whole,
    // since npos + 1 wraps to 0.
    W::Button("DecoPick_" + name.substr(name.find('.') + 1), root,
              {x + 63.f * static_cast<float>(i % 7), 344 + 63.f * static_cast<float>(i / 7)}, {59, 59}, "",
              [&editor, name] { editor.ChooseDecoSprite(name); }, name);
  }
  // The label does not exist yet, so this call just stores the name, and the next statement builds
  // the label from it.
  if (!names.empty()) editor.ChooseDecoSprite(names.front());
  editor.decoLabel = W::Text("DecoLabel", root, {x, 730}, {440, 30}, 20, editor.decoSprite.empty() ? "" : "next decoration: " + editor.decoSprite,
                             ui::TextAnchor::MiddleLeft);
  W::Button("AddDeco", root, {x, 766}, {214, 50}, "+ decoration", [&editor] { editor.GetDecobutton_Editor(); });
  W::Button("AddStage", root, {x + 224, 766}, {214, 50}, "+ stage button", [&editor] { editor.GetStagebutton_Editor(); });
  W::Button("SaveMap", root, {x, 826}, {214, 50}, "Save page", [&editor] { editor.SaveWorldMap(); });
  W::Button("DeleteHidden", root, {x + 224, 826}, {214, 50}, "Delete hidden", [&editor] { editor.Deleteobjects(); });
  W::Button("BackToStages", root, {x, 886}, {438, 44}, "Stage editor",
            [] { engine::SceneManager::LoadScene(EditorEngine::kSelectSceneName); });
  auto* status = W::Text("PageStatus", root, {x, 940}, {460, 50}, 18, "", ui::TextAnchor::MiddleLeft);
  status->wrap = true;
  editor.statusText = status;
}

}  // namespace

void BuildWorldMapEditorScene() {
  // Entered without the boot: the game data (and its picture catalogue) is made here.
  if (!foundation::DataContainer::GetInstance()) foundation::CreateGameDataObject();
  auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  cam->isMain = true;
  GameObject* root = GameObject::Create("WorldMapEditorCanvas");
  ui::EnsureRect(*root);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->referenceResolution = {1600, 1000};
  canvas->matchWidthOrHeight = 0.5f;
  auto* back = root->AddComponent<ui::UIImage>();
  back->color = Color(0.12f, 0.13f, 0.17f, 1);
  back->raycastTarget = false;
  W::Text("Title", root, {20, 10}, {1000, 50}, 32, "WORLD-MAP PAGE EDITOR: drag to move, the corner to resize",
          ui::TextAnchor::MiddleLeft);

  // The page at its real size; the wheel or a drag on its background scrolls it.
  GameObject* scrollObj = W::Box("PageScroll", root, {20, 70}, {kPageWidth + 10, 920});
  scrollObj->AddComponent<ui::UIImage>()->color = Color(0.05f, 0.05f, 0.07f, 1);
  scrollObj->AddComponent<ui::RectMask>();
  auto* scroll = scrollObj->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ui::MovementType::Clamped;
  scroll->scrollSensitivity = 120;
  GameObject* content = GameObject::Create("ViewPort", scrollObj);
  ui::RectTransform& cr = ui::EnsureRect(*content);
  cr.SetAnchors({0.5f, 0}, {0.5f, 0});
  // Anchor and pivot are both at the bottom centre, so page positions count upward from the bottom
  // edge and x 0 is the middle. ViewCentre and the saved coordinates depend on this.
  cr.pivot = {0.5f, 0};
  cr.sizeDelta = {kPageWidth, kPageHeight};
  GameObject* pageImage = GameObject::Create("WorldMapImage", content);
  ui::RectTransform& pr = ui::EnsureRect(*pageImage);
  pr.SetAnchors({0.5f, 0}, {0.5f, 0});
  pr.pivot = {0.5f, 0};
  pr.sizeDelta = {kPageWidth, kPageHeight};
  pr.SetAnchoredPosition({0, 0});
  auto* pageBack = pageImage->AddComponent<ui::UIImage>();
  pageBack->raycastTarget = true;
  GameObject* decoParent = PageLayer("DecoParent", content);
  GameObject* stageParent = PageLayer("StageParent", content);

  GameObject* editorObj = GameObject::Create("WorldMapEditorScroll", root);
  ui::EnsureRect(*editorObj).Place({0, 0}, {0, 0}, {0, 0});
  auto* editor = editorObj->AddComponent<WorldMapEditorScroll>();
  editor->scrollRect = scroll;
  editor->viewPort = &cr;
  editor->worldMapImage = pageBack;
  editor->DecoParent = decoParent;
  editor->StageParent = stageParent;
  editor->spriteContainer = engine::Runtime::Get().FindObjectOfType<foundation::SpriteContainer>();
  editor->worldMapObject = DecoTemplate();
  editor->LevelButtonBase = StageTemplate();
  for (int t = 0; t < WorldMapEditorScroll::kThemes; ++t) editor->worldMapSprite.push_back("worldmap.theme." + std::to_string(t));
  editor->buttonImage = {"ui.button.normal", "ui.button.pressed"};
  editor->iWorldTheme = 0;
  editor->iWorldNumber = 0;
  // Runs last because it reads the picture catalogue through spriteContainer and picks a first
  // decoration from it.
  SidePanel(root, *editor);
}

}  // namespace editor
