/*
 * Assembles the map's object tree in code and hands the finished parts to DynamicWorldMap and
 * WorldMapNavigatorManager, which run them. Small helpers make pictures, boxes and labels, and the
 * prefab functions describe templates that are copied later. BuildWorldMap creates siblings from
 * back to front, since later ones draw over earlier ones, and adds the navigator and the stage
 * lists last. AddWorldMapToMainScene only registers this work; the building happens when the
 * scene's content is made.
 */
#include "scenes/PopupPanel.h"
#include "scenes/WorldMapView.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scenes/BackKeyPanel.h"
#include "scenes/DynamicWorldMap.h"
#include "scenes/SceneFlow.h"
#include "scenes/StageButton.h"
#include "scenes/StageListView.h"
#include "scenes/WorldMapButterfly.h"
#include "scenes/WorldMapNavigator.h"
#include "scenes/WorldMapNavigatorManager.h"
#include "scenes/WorldMapPlayer.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

constexpr float kMapWidth = 1080;
constexpr Vec2 kNavigatorEntrySize{580, 150};
constexpr float kMapBottomRoom = 90;

// Pictures ignore raycasts unless asked otherwise, so that decoration lying over a button does not
// take its taps.
ui::UIImage* AddImage(GameObject& g, const std::string& sprite, bool hits = false) {
  auto* img = g.AddComponent<ui::UIImage>();
  img->sprite = sprite;
  img->raycastTarget = hits;
  return img;
}

// The position is relative to the anchor, with y pointing up: anchor {0, 1} with {110, -290} lies
// 110 right of and 290 below the parent's top left corner.
GameObject* Box(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
  GameObject* g = GameObject::Create(name, parent);
  ui::EnsureRect(*g).Place(anchor, size, pos);
  return g;
}

// Wrapping is off, so a text wider than its box stays on one line.
ui::UIText* Label(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos, int fontSize) {
  auto* t = Box(name, parent, anchor, size, pos)->AddComponent<ui::UIText>();
  t->fontSize = fontSize;
  t->wrap = false;
  t->outline = true;
  t->outlineWidth = 3;
  t->outlineColor = Color{0.16f, 0.1f, 0.04f, 1};
  return t;
}

// One size and one font size serve all three states, which differ in their colours only.
StageButtonLook MapButtonLook() {
  StageButtonLook look;
  look.size = {150, 150};
  look.fontSize = 62;
  look.before = {Color::White(), Color{0.1f, 0.2f, 0.45f, 0.6f}, Color{0.1f, 0.2f, 0.45f, 1}};
  look.now = {Color{1, 0.93f, 0.45f, 1}, Color{0.35f, 0.18f, 0, 0.6f}, Color{0.45f, 0.22f, 0, 1}};
  look.future = {Color{0.85f, 0.86f, 0.9f, 1}, Color{0.1f, 0.1f, 0.14f, 0.5f}, Color{0.22f, 0.23f, 0.28f, 1}};
  return look;
}

engine::PrefabRef DecoPrefab() {
  return engine::MakePrefab("WorldMapDeco", [](GameObject& g) {
    ui::EnsureRect(g);
    AddImage(g, "");
  });
}

// The slight transparency lets the map show through the cloud.
engine::PrefabRef CloudPrefab() {
  return engine::MakePrefab("WorldMapCloud", [](GameObject& g) {
    ui::EnsureRect(g).sizeDelta = {420, 210};
    AddImage(g, "worldmap.cloud")->color = Color{1, 1, 1, 0.85f};
    g.AddComponent<engine::Animator>("WorldMapCloud");
  });
}

// The entries and their panel fit between the columns of buttons on the map's sides, so the open
// navigator leaves the ticket, the chest and the event buttons in sight and tappable.
engine::PrefabRef NavigatorEntryPrefab() {
  return engine::MakePrefab("WorldMapNavigatorMaster", [](GameObject& g) {
    ui::RectTransform& r = ui::EnsureRect(g);
    // Anchor and pivot both sit at the bottom centre because WorldMapNavigatorManager::Init places
    // entries by the distance from the content's bottom to the entry's own bottom edge. A centred
    // pivot would sink the first entry half its height.
    r.SetAnchors({0.5f, 0}, {0.5f, 0});
    r.pivot = {0.5f, 0};
    r.sizeDelta = {kNavigatorEntrySize.x, kNavigatorEntrySize.y};
    // The frame takes raycasts for the whole entry, while the pictures laid over it let them
    // through to its button.
    auto* frame = AddImage(g, "ui.mission.slot", true);
    frame->type = ui::ImageType::Sliced;
    g.AddComponent<ui::Button>();
    auto* nav = g.AddComponent<WorldMapNavigator>();
    nav->worldMapRockColor = Color{0.45f, 0.45f, 0.5f, 1};
    GameObject* pic = Box("ThemeImage", &g, {0, 0.5f}, {170, 106}, {100, 0});
    nav->worldMapThemeImage = AddImage(*pic, "");
    // The lock is a child of the theme's picture, so it stays centred on it; SetWorldThemeNumber
    // switches it on and off.
    GameObject* rock = Box("Rock", pic, {0.5f, 0.5f}, {70, 70}, {0, 0});
    AddImage(*rock, "ui.lock");
    nav->RockImage = rock;
    auto* range = Label("StageList", &g, {0, 0.5f}, {360, 56}, {385, 30}, 40);
    range->color = Color::White();
    nav->stageListText = range;
    Box("GaugeBack", &g, {0, 0.5f}, {200, 34}, {305, -32})->AddComponent<ui::UIImage>()->sprite = "ui.scorebar.back";
    // Same centre as the back and 6 units smaller each way, which leaves a rim of 3 units around
    // the fill.
    GameObject* fill = Box("Gauge", &g, {0, 0.5f}, {194, 28}, {305, -32});
    auto* gauge = AddImage(*fill, "ui.scorebar.fill");
    // The Filled type is what makes SetFillAmount crop the picture: 300 of 600 stars shows half of
    // it.
    gauge->type = ui::ImageType::Filled;
    nav->starBarGauge = gauge;
    Box("Star", &g, {1, 0.5f}, {46, 46}, {-148, -32})->AddComponent<ui::UIImage>()->sprite = "ui.star.on";
    auto* stars = Label("StarCount", &g, {1, 0.5f}, {116, 46}, {-64, -32}, 30);
    stars->color = Color::White();
    // The longest text, such as "600/600", may shrink from 30 down to 20 to stay inside the 116
    // units.
    stars->bestFit = true;
    stars->minSize = 20;
    nav->themeStarCountText = stars;
  });
}

void BuildNavigator(GameObject* root, DynamicWorldMap* map) {
  GameObject* button = Box("NavigatorButton", root, {0, 1}, {150, 150}, {110, -290});
  AddImage(*button, "ui.button.round", true);
  Box("Icon", button, {0.5f, 0.5f}, {110, 70}, {0, 0})->AddComponent<ui::UIImage>()->sprite = "worldmap.icon.0";
  // The manager sits on the button and not on the panel, because the panel is inactive while
  // closed and the manager has to keep counting down and answering taps.
  auto* manager = button->AddComponent<WorldMapNavigatorManager>();
  manager->dynamicWorldMap = map;
  // Only the template is handed over here; the entries themselves are made by Init when the
  // navigator first opens.
  manager->worldMapNavigatorMaster = NavigatorEntryPrefab();
  // The index in this list is the theme number, which Init relies on when it gives each entry its
  // picture.
  for (int t = 0; t < DynamicWorldMap::WorldMapThemeCount; ++t) manager->worldMapThemeSprites.push_back("worldmap.icon." + std::to_string(t));
  button->AddComponent<ui::Button>()->onClick.AddListener([manager] { manager->AnimatorValueChange(); });

  // The panel is 640 wide, which on a width of 1080 leaves 220 units free on either side for the
  // columns.
  GameObject* panel = Box("NavigatorPanel", root, {0.5f, 1}, {kNavigatorEntrySize.x + 60, 900}, {0, -920});
  AddImage(*panel, PopupPanel::FramePicture(ui::EnsureRect(*panel).sizeDelta), true)->type = ui::ImageType::Sliced;
  GameObject* view = Box("NavigatorView", panel, {0.5f, 0.5f}, {kNavigatorEntrySize.x + 10, 860}, {0, 0});
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ui::MovementType::Clamped;
  GameObject* content = GameObject::Create("NavigatorContent", view);
  ui::RectTransform& cr = ui::EnsureRect(*content);
  cr.SetAnchors({0.5f, 0}, {0.5f, 0});
  cr.pivot = {0.5f, 0};
  // The height is provisional: Init replaces it with the sum of the entries and keeps the width.
  cr.sizeDelta = {kNavigatorEntrySize.x, 860};
  manager->scrollRect = scroll;
  manager->viewPort = &cr;
  manager->panel = panel;
  manager->animator = panel->AddComponent<engine::Animator>("WorldMapNavigator");
  // This is the same toggle as the button's, so it closes the panel only because the navigator is
  // open at that time; called while closed, it would open it.
  panel->AddComponent<BackKeyPanel>()->close = [manager] { manager->AnimatorValueChange(); };
  // Has to agree with the manager's open_, which starts false; the first tap then switches both
  // on.
  panel->SetActive(false);
  map->worldMapNavigatorManager = manager;
}

}  // namespace

DynamicWorldMap* BuildWorldMap(GameObject* parent) {
  GameObject* canvasObj = GameObject::Create("WorldMapCanvas", parent);
  ui::EnsureRect(*canvasObj).Stretch();
  canvasObj->AddComponent<ui::Canvas>()->sortingOrder = 0;

  GameObject* root = GameObject::Create("WorldMap", canvasObj);
  ui::EnsureRect(*root).Stretch();
  auto* map = root->AddComponent<DynamicWorldMap>();

  // The scroll view ends a little above the screen's bottom so that the map scrolls far enough to
  // show the stars under stage 1; the ground behind fills the strip below when it does.
  GameObject* ground = GameObject::Create("MapGround", root);
  ui::EnsureRect(*ground).Stretch();
  AddImage(*ground, "worldmap.theme.0", true);
  GameObject* scrollObj = GameObject::Create("WorldMapScroll", root);
  // The bottom inset of 90 units uncovers the strip of ground described above.
  ui::EnsureRect(*scrollObj).Stretch(0, kMapBottomRoom, 0, 0);
  AddImage(*scrollObj, "worldmap.theme.0", true);
  auto* scroll = scrollObj->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  // Clamped keeps the scrolling from going past the ends of the content, so no overshoot shows
  // what lies behind.
  scroll->movementType = ui::MovementType::Clamped;
  map->rect = scroll;

  // Pages, border cloud and marker are all children of this object, so they scroll as one. With
  // anchor and pivot at the bottom centre, heights inside it count upward from the map's lower
  // end.
  GameObject* content = GameObject::Create("ViewPort", scrollObj);
  ui::RectTransform& cr = ui::EnsureRect(*content);
  cr.SetAnchors({0.5f, 0}, {0.5f, 0});
  cr.pivot = {0.5f, 0};
  cr.sizeDelta = {kMapWidth, kWorldMapPageHeight};
  map->viewPort = &cr;
  // There are just two page objects, however many themes there are. Both start at the same place
  // with the first theme's picture, and the map has to set them apart when it lays itself out.
  for (int i = 0; i < 2; ++i) {
    GameObject* page = GameObject::Create(i == 0 ? "WorldMapImage_0" : "WorldMapImage_1", content);
    ui::RectTransform& pr = ui::EnsureRect(*page);
    pr.SetAnchors({0.5f, 0}, {0.5f, 0});
    pr.pivot = {0.5f, 0};
    pr.sizeDelta = {kMapWidth, kWorldMapPageHeight};
    AddImage(*page, "worldmap.theme.0", true);
    (i == 0 ? map->WorldMapImage_0 : map->WorldMapImage_1) = &pr;
  }
  GameObject* secret = GameObject::Create("SecretCloud", content);
  ui::RectTransform& sr = ui::EnsureRect(*secret);
  sr.SetAnchors({0.5f, 0}, {0.5f, 0});
  // The height of 560 is repeated in the pivot below, where -200 / 560 puts the cloud's lower edge
  // 200 units above its position. Change both together, or that distance shifts.
  sr.sizeDelta = {1500, 560};
  // Placed 200 below the next theme's first page, the cloud hangs from there upward: it hides
  // the locked theme's first stages and never the last stages of the theme before it.
  sr.pivot = {0.5f, -200.f / 560.f};
  AddImage(*secret, "worldmap.secretcloud");
  secret->SetActive(false);
  map->secretCloud = secret;

  GameObject* marker = GameObject::Create("Player", content);
  ui::RectTransform& mr = ui::EnsureRect(*marker);
  mr.SetAnchors({0.5f, 0}, {0.5f, 0});
  mr.sizeDelta = {120, 120};
  // The picture hangs 110 units above the marker's own origin, so the marker can take a stage
  // button's position while the pin stands over it.
  GameObject* pin = Box("Pin", marker, {0.5f, 0.5f}, {120, 120}, {0, 110});
  AddImage(*pin, "worldmap.marker");
  map->Player = marker->AddComponent<WorldMapPlayer>();

  // Butterflies flutter over the view, each about its own resting place.
  const Vec2 nests[] = {{-330, 520}, {300, 180}, {-220, -360}, {340, -620}};
  for (int i = 0; i < 4; ++i) {
    // Three nested objects keep the motions apart: the nest holds the resting place, the child
    // moves relative to it, and the wings carry the colour animation. The nest's parent is the
    // scroll view and not its content, so butterflies stay put while the map scrolls.
    GameObject* nest = Box(("ButterflyNest_" + std::to_string(i)).c_str(), scrollObj, {0.5f, 0.5f}, {10, 10}, nests[i]);
    GameObject* fly = Box("Butterfly", nest, {0.5f, 0.5f}, {10, 10}, {0, 0});
    map->butterflyMoveAnimator.push_back(fly->AddComponent<engine::Animator>("WorldMapButterfly"));
    GameObject* wings = Box("Wings", fly, {0.5f, 0.5f}, {70, 70}, {0, 0});
    AddImage(*wings, "worldmap.butterfly");
    wings->AddComponent<WorldMapButterfly>();
    // Filled in the same pass as butterflyMoveAnimator, so one index means the same butterfly in
    // both lists.
    map->butterflyColorAnimator.push_back(wings->AddComponent<engine::Animator>("WorldMapButterflyColor"));
  }

  GameObject* tint = GameObject::Create("StageButton_Tint", root);
  // At 250 units the highlight reaches 50 beyond each edge of a 150 unit stage button when centred
  // on it.
  ui::EnsureRect(*tint).sizeDelta = {250, 250};
  AddImage(*tint, "worldmap.tint");
  tint->SetActive(false);
  map->stageButton_Tint = tint;

  map->worldMapDecoObject = DecoPrefab();
  map->worldMapStageObject = StageButton::Prefab(MapButtonLook());
  map->worldMapCloudobject = CloudPrefab();
  map->starSprites = {"worldmap.stars.1", "worldmap.stars.2", "worldmap.stars.3"};
  map->stageSprites = {"worldmap.node.locked", "ui.map.node.open", "ui.map.node.cleared"};
  // Indexed by theme number, as the navigator's icons are.
  for (int t = 0; t < DynamicWorldMap::WorldMapThemeCount; ++t) map->worldMapThemeSprites.push_back("worldmap.theme." + std::to_string(t));
  // The bar under the coin bar stays inside the safe area with it.
  GameObject* safe = parent ? parent->FindChild("SafeArea", false) : nullptr;
  BuildNavigator(safe ? safe : root, map);
  BuildStageLists(parent, safe ? safe : root);
  return map;
}

// The flag is set before the content is registered, so a second call returns without adding a
// second map.
void AddWorldMapToMainScene() {
  static bool added = false;
  if (added) return;
  added = true;
  SceneFlow::AddContent("MainScene", [] {
    // Looked up when the scene is built, not when the map is registered, as the canvas need not
    // exist before then. If it is not found, the map becomes a root object and its place among
    // siblings is left alone.
    GameObject* canvas = GameObject::Find("MainCanvas");
    // The returned component sits on "WorldMap", so the object to reorder below is its parent,
    // "WorldMapCanvas".
    DynamicWorldMap* map = BuildWorldMap(canvas);
    // Over the scene's background, under its top bar.
    if (canvas) map->gameObject().parent()->transform().SetSiblingIndex(1);
  });
}

}  // namespace scenes
