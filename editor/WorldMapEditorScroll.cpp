/*
 * Runs the page editor: it shows one page, chosen by theme and number, as live objects and writes
 * those objects back as page data. Changing the theme or the page hides the objects in use, then
 * fills the new page from the data container, reusing hidden objects before making more.
 * Decorations and stage buttons have separate pools but share this path. Saving reads the objects
 * under the two page parents rather than the pools, so an object's parent and active state decide
 * whether it belongs to the page. Edits not saved before a reload are replaced by the stored data.
 */
#include "editor/WorldMapEditorScroll.h"

#include <algorithm>

#include "editor/EditorStageSort.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/ResourceLoader.h"

namespace editor {

using engine::GameObject;
using foundation::MapDecoData;
using foundation::MapStageData;
namespace ui = engine::ui;

namespace {

// Positions are measured from the parent's bottom centre to the object's own centre, matching what
// GetDecoObjects and GetStageObjects read back. A negative xScale mirrors the object.
void Place(GameObject& g, engine::Vec2 position, engine::Vec2 size, float xScale) {
  ui::RectTransform& r = ui::EnsureRect(g);
  r.SetAnchors({0.5f, 0}, {0.5f, 0});
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = size;
  r.SetAnchoredPosition(position);
  g.transform().localScale = {xScale, 1, 1};
}

// Names the driver and the designer's scripts reach an object and its corner handle by.
void Name(GameObject& g, const std::string& name) {
  // A fresh object has a child called "Resize", but a reused one has it under its former name,
  // such as "PageDeco_3_Resize". The search therefore needs the object's old name, and the object
  // itself is renamed last.
  for (const char* part : {"Resize", "Number"}) {
    GameObject* child = g.FindChild(part, false);
    if (!child) child = g.FindChild(g.name() + "_" + part, false);
    if (child) child->SetName(name + "_" + part);
  }
  g.SetName(name);
}

// Where the page files go: a folder the run was given, else the game's own asset folders, so
// the world map reads what was saved (the stage editor's stage folder is no page folder).
std::string PageOutputFolder() {
  const std::string given = foundation::ResourceLoaderBase::OutputFolder();
  if (given == "." || given == engine::Resources::Root() + "/MapData") return engine::Resources::Root();
  return given;
}

}  // namespace

WorldMapEditorScroll* WorldMapEditorScroll::Find() { return engine::Runtime::Get().FindObjectOfType<WorldMapEditorScroll>(); }

// Gives the scroll content the background's size and puts it at its start position before the
// first page is loaded.
void WorldMapEditorScroll::Start() {
  rect = GetComponent<ui::RectTransform>();
  if (!scrollRect.Get()) scrollRect = GetComponent<ui::ScrollRect>();
  // The theme and page buttons are wired where the scene builds them.
  if (auto* v = viewPort.Get()) {
    if (auto* s = scrollRect.Get()) s->content = v;
    if (auto* bg = worldMapImage.Get()) v->sizeDelta = ui::EnsureRect(bg->gameObject()).sizeDelta;
    v->SetAnchoredPosition({0, 0});
  }
  SetWorldMapSprite(iWorldTheme);
  LoadWolrdMap();
}

void WorldMapEditorScroll::SetWorldMapSprite(int num) {
  iWorldTheme = num;
  if (auto* bg = worldMapImage.Get(); bg && num >= 0 && num < static_cast<int>(worldMapSprite.size()))
    bg->sprite = worldMapSprite[static_cast<size_t>(num)];
  LoadMapObject(iWorldTheme, iWorldNumber);
  LoadWolrdMap();
}

void WorldMapEditorScroll::SetWorldNumber(int num) {
  iWorldNumber = num;
  LoadMapObject(iWorldTheme, iWorldNumber);
  LoadWolrdMap();
}

// Changes button faces and loads no objects, despite the name. Face 1 marks the chosen theme or
// page and face 0 the rest; with fewer than two faces the buttons stay as they are.
void WorldMapEditorScroll::LoadMapObject(int Theme, int Number) {
  if (buttonImage.size() < 2) return;
  for (size_t i = 0; i < worldThemeButton.size(); ++i)
    if (auto* img = worldThemeButton[i].Get()) img->sprite = buttonImage[static_cast<int>(i) == Theme ? 1 : 0];
  for (size_t i = 0; i < worldNumberButton.size(); ++i)
    if (auto* img = worldNumberButton[i].Get()) img->sprite = buttonImage[static_cast<int>(i) == Number ? 1 : 0];
}

void WorldMapEditorScroll::ObjectsActiveFails() {
  // Hidden objects wait under the editor itself, so that only what the page shows stands under
  // the page's parents and their drawing order is the page's own.
  for (auto* list : {&DynamicMapDecoObject, &DynamicMapStageObject})
    for (const auto& h : *list)
      if (GameObject* g = h.Get()) {
        // The objects stay in their pools, where FreeObject finds them by their inactive state.
        g->SetActive(false);
        g->transform().SetParent(&gameObject().transform(), false);
      }
}

void WorldMapEditorScroll::Show(GameObject& g, GameObject& parent) {
  g.transform().SetParent(&parent.transform(), false);
  g.SetActive(true);
}

// Hides the old page first, so its objects are free to be reused for the new one. A page without
// stored decorations or stage buttons simply shows none of that kind. Each object is shown before
// the next is requested, because FreeObject would otherwise hand out the same hidden one again.
void WorldMapEditorScroll::LoadWolrdMap() {
  ObjectsActiveFails();
  auto* data = foundation::DataContainer::GetInstance();
  GameObject* decoParent = DecoParent.Get();
  GameObject* stageParent = StageParent.Get();
  if (!data || !decoParent || !stageParent) return;
  const std::string page = foundation::ResourceLoaderBase::PageFileName(iWorldTheme, iWorldNumber);
  if (auto decos = data->LoadWorldMapDecoData(iWorldTheme, iWorldNumber)) {
    for (int i = 0; i < decos->Count(); ++i) {
      const MapDecoData d = decos->At(i);
      GameObject* g = GetWorldMapDecoObject();
      Show(*g, *decoParent);
      Name(*g, "PageDeco_" + std::to_string(i));
      // Show has already added the object, so childCount includes it and the upper bound is a
      // valid index. With three children, a stored index of 7 becomes 2.
      g->transform().SetSiblingIndex(std::clamp(d.SiblingIndex, 0, decoParent->transform().childCount() - 1));
      const foundation::Sprite* sprite = spriteContainer ? spriteContainer->GetWorldMapObjectImageOrNull(d.spriteName) : nullptr;
      if (auto* img = g->GetComponent<ui::UIImage>()) img->sprite = sprite ? sprite->name : std::string();
      if (!sprite) engine::Log::Warning("WorldMapDecoData/", page, ": SpriteName '", d.spriteName, "' is no world-map picture");
      Place(*g, {static_cast<float>(d.XPosition), static_cast<float>(d.YPosition)},
            {static_cast<float>(d.XSizeDelta), static_cast<float>(d.YSizeDelta)}, static_cast<float>(d.XScale));
    }
  }
  if (auto stages = data->LoadWorldMapStageData(iWorldTheme, iWorldNumber)) {
    for (int i = 0; i < stages->Count(); ++i) {
      const MapStageData s = stages->At(i);
      GameObject* g = GetWorldMapStageObject();
      Show(*g, *stageParent);
      Name(*g, "PageStage_" + std::to_string(i));
      if (auto* sort = g->GetComponent<EditorStageSort>()) sort->SetSortingNumber(s.StageSortNumber);
      Place(*g, {static_cast<float>(s.XPosition), static_cast<float>(s.YPosition)},
            {static_cast<float>(s.XSizeDelta), static_cast<float>(s.YSizeDelta)}, 1);
    }
  }
  SetStatus("page " + page + " open");
}

// Drops handles whose objects are gone, then searches from the end of the list for an inactive
// object, and instantiates the prefab when there is none. The result is inactive and still belongs
// to the pool; the caller has to show it. lastMade_ is set just for a newly made object, which
// lets PlaceIfNew tell it from a reused one.
GameObject* WorldMapEditorScroll::FreeObject(std::vector<engine::Handle<GameObject>>& list, const engine::PrefabRef& prefab) {
  std::erase_if(list, [](const engine::Handle<GameObject>& h) { return !h.Get(); });
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (GameObject* g = it->Get(); !g->activeSelf()) return g;
  GameObject* made = GameObject::Instantiate(prefab, &gameObject());
  made->SetActive(false);
  list.emplace_back(made);
  lastMade_ = made;
  return made;
}

engine::Vec2 WorldMapEditorScroll::ViewCentre() const {
  ui::RectTransform* content = viewPort.Get();
  ui::ScrollRect* scroll = scrollRect.Get();
  if (!content || !scroll) return {0, 0};
  const float viewHeight = ui::EnsureRect(scroll->gameObject()).size().y;
  // The content is anchored at its bottom and moves down as the view climbs the page, so its y
  // turns negative. With y at -500 and a view 920 high, the centre is 500 + 460 = 960 above the
  // page's bottom.
  return {0, -content->anchoredPosition().y + viewHeight / 2};
}

void WorldMapEditorScroll::PlaceIfNew(GameObject& g, engine::Vec2 size) {
  // A new object has stood nowhere yet: it comes where the designer is looking.
  if (lastMade_.Get() != &g) return;
  // Cleared so that the object is placed this way once. Later calls for it leave its position and
  // size alone.
  lastMade_ = {};
  Place(g, ViewCentre(), size, 1);
}

GameObject* WorldMapEditorScroll::GetWorldMapDecoObject() { return FreeObject(DynamicMapDecoObject, worldMapObject); }

GameObject* WorldMapEditorScroll::GetWorldMapStageObject() { return FreeObject(DynamicMapStageObject, LevelButtonBase); }

// Adds a decoration with the chosen picture. A reused object that PlaceIfNew passes over comes
// back with the position and size it had when hidden. Returns null when the page has no decoration
// parent.
GameObject* WorldMapEditorScroll::GetDecobutton_Editor() {
  GameObject* parent = DecoParent.Get();
  if (!parent) return nullptr;
  GameObject* g = GetWorldMapDecoObject();
  Show(*g, *parent);
  // The count is read after Show, so it includes the new object: the first one on an empty page is
  // PageDeco_0.
  Name(*g, "PageDeco_" + std::to_string(parent->transform().childCount() - 1));
  PlaceIfNew(*g, {120, 120});
  if (auto* img = g->GetComponent<ui::UIImage>()) img->sprite = decoSprite;
  SetStatus("decoration " + decoSprite + " added");
  return g;
}

GameObject* WorldMapEditorScroll::GetStagebutton_Editor() {
  GameObject* parent = StageParent.Get();
  if (!parent) return nullptr;
  GameObject* g = GetWorldMapStageObject();
  Show(*g, *parent);
  Name(*g, "PageStage_" + std::to_string(parent->transform().childCount() - 1));
  PlaceIfNew(*g, {150, 150});
  SetStatus("stage button added");
  return g;
}

// Reads the page's active decorations in sibling order, passing over stage buttons and objects
// without an image.
std::vector<MapDecoData> WorldMapEditorScroll::GetDecoObjects() const {
  std::vector<MapDecoData> out;
  GameObject* parent = DecoParent.Get();
  if (!parent) return out;
  engine::Transform& pt = parent->transform();
  for (int i = 0; i < pt.childCount(); ++i) {
    GameObject& g = pt.GetChild(i)->gameObject();
    if (!g.activeSelf() || g.GetComponent<EditorStageSort>()) continue;
    auto* img = g.GetComponent<ui::UIImage>();
    if (!img) continue;
    const ui::RectTransform& r = ui::EnsureRect(g);
    MapDecoData d;
    d.spriteName = img->sprite;
    // The index counts skipped children too, so saved indexes can have gaps: if child 1 is hidden,
    // the entries are 0 and 2.
    d.SiblingIndex = i;
    // Whole units, cut toward zero.
    d.XPosition = static_cast<int>(r.anchoredPosition().x);
    d.YPosition = static_cast<int>(r.anchoredPosition().y);
    d.XSizeDelta = static_cast<int>(r.sizeDelta.x);
    d.YSizeDelta = static_cast<int>(r.sizeDelta.y);
    // A mirrored object's -1 survives the cut to a whole number. In the positions above, -12.7
    // becomes -12 rather than -13.
    d.XScale = static_cast<int>(g.transform().localScale.x);
    out.push_back(d);
  }
  std::stable_sort(out.begin(), out.end(), [](const MapDecoData& a, const MapDecoData& b) { return a.SiblingIndex < b.SiblingIndex; });
  return out;
}

std::vector<MapStageData> WorldMapEditorScroll::GetStageObjects() const {
  std::vector<MapStageData> out;
  GameObject* parent = StageParent.Get();
  if (!parent) return out;
  engine::Transform& pt = parent->transform();
  for (int i = 0; i < pt.childCount(); ++i) {
    GameObject& g = pt.GetChild(i)->gameObject();
    auto* sort = g.GetComponent<EditorStageSort>();
    if (!g.activeSelf() || !sort) continue;
    const ui::RectTransform& r = ui::EnsureRect(g);
    out.push_back(MapStageData{sort->SortingNumber(), static_cast<int>(r.anchoredPosition().x), static_cast<int>(r.anchoredPosition().y),
                               static_cast<int>(r.sizeDelta.x), static_cast<int>(r.sizeDelta.y)});
  }
  // Entries go out by stage number, and equal numbers keep their child order. Children numbered 3,
  // 1, 3 are written as the second, the first and the third.
  std::stable_sort(out.begin(), out.end(), [](const MapStageData& a, const MapStageData& b) { return a.StageSortNumber < b.StageSortNumber; });
  return out;
}

// Collects both lists before touching the disk, then writes one file for each. The output folder
// is a setting shared with other savers, so it is switched for the two writes and put back before
// success is examined; the failure return must stay below that.
bool WorldMapEditorScroll::SaveWorldMap() {
  foundation::WorldMapDecoData decos;
  decos.WorldMapTheme = iWorldTheme;
  decos.WorldMapNumber = iWorldNumber;
  for (const auto& d : GetDecoObjects()) decos.Add(d);
  foundation::WorldMapStageData stages;
  stages.WorldMapTheme = iWorldTheme;
  stages.WorldMapNumber = iWorldNumber;
  for (const auto& s : GetStageObjects()) stages.Add(s);

  const std::string page = foundation::ResourceLoaderBase::PageFileName(iWorldTheme, iWorldNumber);
  const std::string before = foundation::ResourceLoaderBase::OutputFolder();
  foundation::ResourceLoaderBase::SetOutputFolder(PageOutputFolder());
  auto* data = foundation::DataContainer::GetInstance();
  const bool decoWritten = data && data->SaveWorldMapDecoData(decos);
  // Stops at the first failure, so stage buttons are not written when the decorations were not.
  // This also keeps a null data pointer from being used. decoWritten later tells which file the
  // message names.
  const bool written = decoWritten && data->SaveWorldMapStageData(stages);
  foundation::ResourceLoaderBase::SetOutputFolder(before == "." ? std::string() : before);
  if (!written) {
    SetStatus(std::string("not saved: ") + (decoWritten ? "WorldMapStageData/" : "WorldMapDecoData/") + page +
              ".json could not be written");
    engine::Log::Error("page editor: ", status_);
    return false;
  }
  SetStatus("saved page " + page + ": " + std::to_string(decos.Count()) + " decorations, " + std::to_string(stages.Count()) +
            " stage buttons");
  return true;
}

void WorldMapEditorScroll::Deleteobjects() {
  for (auto* list : {&DynamicMapDecoObject, &DynamicMapStageObject}) {
    // Walks backward so that an erase moves just the entries already visited. Dead handles are
    // dropped along with hidden objects, including those waiting from pages opened earlier.
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
      GameObject* g = (*list)[static_cast<size_t>(i)].Get();
      if (g && g->activeSelf()) continue;
      if (g) GameObject::Destroy(g);
      list->erase(list->begin() + i);
    }
  }
  SetStatus("hidden objects deleted");
}

// The text is kept in status_ even without a label, and SaveWorldMap reads it from there for the
// log.
void WorldMapEditorScroll::SetStatus(const std::string& text) {
  status_ = text;
  if (auto* label = statusText.Get()) label->text = text;
}

void WorldMapEditorScroll::ChooseDecoSprite(const std::string& name) {
  decoSprite = name;
  if (auto* label = decoLabel.Get()) label->text = "next decoration: " + name;
}

std::vector<std::string> WorldMapEditorScroll::DecoSprites() const {
  std::vector<std::string> out;
  if (!spriteContainer) return out;
  // Keeps the container's order and the first of equal names. rfind with position 0 can match just
  // at the start, so a name with "worldmap.icon." further in is kept.
  for (const auto& s : spriteContainer->worldMapObjectSprite) {
    // Backgrounds, navigator icons and button faces are no decorations.
    if (s.name.rfind("worldmap.theme.", 0) == 0 || s.name.rfind("worldmap.icon.", 0) == 0 || s.name.rfind("worldmap.node.", 0) == 0)
      continue;
    if (std::find(out.begin(), out.end(), s.name) == out.end()) out.push_back(s.name);
  }
  return out;
}

}  // namespace editor
