/*
 * Builds the two full-screen stage lists, a grid and a list of rows, and the two buttons that open
 * them. Each list is a hidden panel whose Area child holds the controls and a scroll view; the
 * list component sits on that view and gets its content, scroll bar, highlight, prefabs and
 * picture names through public fields. Nothing is filled with stages here: this code only hands
 * over the parts. An opening button shows its panel and then has a list that is already laid out
 * reread its stages.
 */
#include "scenes/PopupPanel.h"
#include "scenes/StageListView.h"

#include "scenes/CanvasPropertyOverrider.h"

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/pictures/UiPictures.h"
#include "scenes/BackKeyPanel.h"
#include "scenes/BannerManager.h"
#include "scenes/DynamicScrollList.h"
#include "scenes/DynamicScrollList_Bramwick.h"
#include "scenes/ScrollMoveParent.h"
#include "scenes/StageButton.h"
#include "scenes/StageScrollBar.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

constexpr int kRowObjects = 20;  // covers the view and the recycling margin

GameObject* Box(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
  GameObject* g = GameObject::Create(name, parent);
  ui::EnsureRect(*g).Place(anchor, size, pos);
  return g;
}

// Pictures let pointer rays through unless hits is set, so decorative art does not take a tap
// meant for the control under it.
ui::UIImage* Picture(GameObject& g, const std::string& sprite, bool hits = false) {
  auto* img = g.AddComponent<ui::UIImage>();
  img->sprite = sprite;
  img->raycastTarget = hits;
  return img;
}

ui::UIText* Label(GameObject& g, const std::string& text, int size) {
  auto* t = g.AddComponent<ui::UIText>();
  t->text = text;
  t->fontSize = size;
  t->wrap = false;
  t->outline = true;
  t->outlineWidth = 3;
  t->outlineColor = Color{0.2f, 0.12f, 0.05f, 1};
  return t;
}

// A full-screen panel on its own canvas above the map, hidden until opened.
GameObject* Panel(const char* name, GameObject* parent, const std::string& background) {
  GameObject* canvas = GameObject::Create(name, parent);
  ui::EnsureRect(*canvas).Stretch();
  // Overriding the sorting lets order 5 count against the other canvases instead of the place in
  // the parent's tree.
  auto* c = canvas->AddComponent<ui::Canvas>();
  c->sortingOrder = 5;
  c->overrideSorting = true;
  GameObject* bg = GameObject::Create("Background", canvas);
  ui::EnsureRect(*bg).Stretch();
  // The backdrop takes hits, or taps beside the list's controls would fall through to whatever
  // lies behind the panel.
  Picture(*bg, background, true);
  // The list's title, close button and rows stay inside the safe area; the backdrop fills the
  // screen.
  GameObject* area = GameObject::Create("Area", canvas);
  ui::EnsureRect(*area).Stretch();
  // The controls hang under Area, not under the canvas; CloseButton and both builders find it by
  // this name.
  area->AddComponent<CanvasPropertyOverrider>()->UpdateCanvasProperty(0);
  canvas->AddComponent<BackKeyPanel>();
  canvas->SetActive(false);
  return canvas;
}

// The bar is stretched along the parent's right edge. A height of -260 relative to the parent and
// an offset of 60 from the bottom leave 60 free below and 200 above: in a parent 1920 high the bar
// runs from 60 to 1720.
StageScrollBar* ScrollBar(const char* name, GameObject* parent) {
  GameObject* bar = GameObject::Create(name, parent);
  ui::RectTransform& r = ui::EnsureRect(*bar);
  r.SetAnchors({1, 0}, {1, 1});
  r.pivot = {1, 0};
  r.sizeDelta = {36, -260};
  r.SetAnchoredPosition({-12, 60});
  Picture(*bar, "ui.scorebar.back", true)->color = Color{1, 1, 1, 0.6f};
  GameObject* handle = GameObject::Create("Handle", bar);
  ui::RectTransform& h = ui::EnsureRect(*handle);
  // Anchor and pivot are both at the bottom, so the handle's vertical position is the distance of
  // its lower edge from the bar's lower end.
  h.SetAnchors({0.5f, 0}, {0.5f, 0});
  h.pivot = {0.5f, 0};
  h.sizeDelta = {32, 160};
  Picture(*handle, "ui.scorebar.fill");
  auto* sb = bar->AddComponent<StageScrollBar>();
  sb->ScrollButton = &h;
  return sb;
}

// One highlight serves a whole list. It starts hidden under the content, and in the row list
// ChangeButtons moves it onto the current stage's button. It takes no hits, because there it lies
// over the button and would swallow the tap.
GameObject* Tint(GameObject* parent, float size) {
  GameObject* tint = GameObject::Create("StageButton_Tint", parent);
  ui::EnsureRect(*tint).sizeDelta = {size, size};
  Picture(*tint, "worldmap.tint");
  tint->SetActive(false);
  return tint;
}

// The panel must come from Panel, since its Area child is used without a check. Closing only
// deactivates the panel, so the list and its objects are kept for the next opening.
void CloseButton(const char* name, GameObject* panel) {
  GameObject* close = Box(name, panel->FindChild("Area", false), {1, 1}, {110, 110}, {-80, -90});
  Picture(*close, "ui.close", true);
  close->AddComponent<ui::Button>()->onClick.AddListener([panel] { panel->SetActive(false); });
}

DynamicScrollList* BuildGrid(GameObject* parent) {
  GameObject* panel = Panel("GridStageList", parent, "worldmap.theme.1");
  GameObject* area = panel->FindChild("Area", false);
  ui::UIText* title = Label(*Box("Title", area, {0.5f, 1}, {700, 90}, {0, -90}), "", 64);
  title->color = Color::White();
  // The label is created empty; its words come from the term.
  title->gameObject().AddComponent<ui::LocalizedText>()->SetTerm("StageList");
  CloseButton("CloseGridList", panel);
  GameObject* view = GameObject::Create("GridScroll", area);
  ui::EnsureRect(*view).Stretch(0, 40, 0, 180);
  // Rows scrolled past the top go under the title bar, not over the title and the close button.
  view->AddComponent<ui::RectMask>();
  // Fully transparent but open to hits, so a drag that starts between two buttons still reaches
  // the ScrollRect on this object.
  Picture(*view, "", true)->color = Color{0, 0, 0, 0};
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ui::MovementType::Clamped;
  GameObject* content = GameObject::Create("GridContent", view);
  ui::RectTransform& cr = ui::EnsureRect(*content);
  // Anchor and pivot at the top left keep the content's upper corner in place when its size
  // changes, so it grows to the right and downwards.
  cr.SetAnchors({0, 1}, {0, 1});
  cr.pivot = {0, 1};
  auto* list = view->AddComponent<DynamicScrollList>();
  // Despite the field's name this is the scrolled content, not the view around it.
  list->_myViewPort = &cr;
  // The frame's height keeps the grid's numbering on consecutive stages (one to two rows).
  GameObject* frame = Box("ImageFrame", content, {0.5f, 1}, {900, 300}, {0, -150});
  Picture(*frame, PopupPanel::FramePicture(ui::EnsureRect(*frame).sizeDelta))->type = ui::ImageType::Sliced;
  list->_imageFrame = &ui::EnsureRect(*frame);
  GameObject* end = Box("ToBeContinued", content, {0.5f, 1}, {820, 150}, {0, 0});
  // A ribbon's own shape of frame: the square one stretched this wide has thick ends.
  Picture(*end, foundation::pictures::PanelFor(820, 150).name)->type = ui::ImageType::Sliced;
  ui::UIText* gridSoon = Label(*Box("Text", end, {0.5f, 0.5f}, {760, 100}, {0, 0}), "", 56);
  gridSoon->color = Color::White();
  gridSoon->bestFit = true;
  gridSoon->minSize = 28;
  gridSoon->gameObject().AddComponent<ui::LocalizedText>()->SetTerm("MoreStagesSoon");
  list->_tobeContinue = &ui::EnsureRect(*end);
  list->_scrollBar = ScrollBar("GridScrollBar", area);
  list->_stageButton_Tint = Tint(content, 300);
  // withStars keeps its default of true, so these buttons have a star row and Start leaves their
  // numbers alone.
  StageButtonLook look;
  look.size = {200, 200};
  look.fontSize = 76;
  look.withMission = true;
  look.before = {Color::White(), Color{0, 0.25f, 0, 0.6f}, Color{0.1f, 0.4f, 0.1f, 1}};
  look.now = {Color::White(), Color{0.4f, 0.2f, 0, 0.6f}, Color{0.85f, 0.4f, 0, 1}};
  look.future = {Color{0.75f, 0.75f, 0.78f, 1}, Color{0, 0, 0, 0.4f}, Color{0.25f, 0.25f, 0.3f, 1}};
  list->_stageButton = StageButton::Prefab(look);
  // Has to agree with the size the prefab is built with, so it is taken from the same look.
  list->StageButtonRect = look.size;
  list->StageImage = {"worldmap.node.locked", "ui.map.node.open"};
  // Ordered by result, one star first.
  list->StarImage = {"worldmap.stars.1", "worldmap.stars.2", "worldmap.stars.3"};
  return list;
}

DynamicScrollList_Bramwick* BuildRows(GameObject* parent) {
  GameObject* panel = Panel("RowStageList", parent, "worldmap.theme.2");
  GameObject* area = panel->FindChild("Area", false);
  GameObject* view = GameObject::Create("RowScroll", area);
  // The rows open below the close button's strip: from the top edge the row above the banner
  // stood under it.
  ui::EnsureRect(*view).Stretch(0, 0, 0, 170);
  auto* list = view->AddComponent<DynamicScrollList_Bramwick>();
  // Wallpapers behind the rows; they drift slower than the list.
  GameObject* walls = GameObject::Create("Walls", view);
  ui::EnsureRect(*walls).Stretch();
  // Half as large again as the screen: centred on the rows' view, which a notch moves down and
  // shortens, a screen-sized one stopped short of the screen's top and left an edge there.
  GameObject* bg = Box("WallBackground", walls, {0.5f, 0.5f}, {1620, 2880}, {0, 0});
  // This view has no picture of its own, so the backdrop takes the hits between the rows; as a
  // child of the view it lets a drag there reach the ScrollRect.
  Picture(*bg, "worldmap.theme.2", true);
  list->wallBackground = &ui::EnsureRect(*bg);
  for (int i = 0; i < 2; ++i) {
    GameObject* w = Box(i ? "WallPaper_1" : "WallPaper_0", walls, {0.5f, 0.5f}, {1080, 1920}, {0, 0});
    // At an opacity of 0.35 the backdrop shows through the wallpaper.
    Picture(*w, "worldmap.theme.0")->color = Color{1, 1, 1, 0.35f};
    list->wallPaper[i] = &ui::EnsureRect(*w);
  }
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ui::MovementType::Clamped;
  GameObject* content = GameObject::Create("RowContent", view);
  ui::RectTransform& cr = ui::EnsureRect(*content);
  // Anchored and pivoted at the top centre: the rows share a centre line and the content grows
  // downwards.
  cr.SetAnchors({0.5f, 1}, {0.5f, 1});
  cr.pivot = {0.5f, 1};
  list->_myViewPort = &cr;
  list->_scrollBar = ScrollBar("RowScrollBar", area);
  list->_stageButton_Tint = Tint(content, 250);
  CloseButton("CloseRowList", panel);

  const Vec2 rowSize{1000, 260};
  // Makes a strip hanging from the top centre of the content. No position is given here, so until
  // one is set every strip lies at the top.
  auto slot = [&](const char* name, Vec2 size) {
    GameObject* g = GameObject::Create(name, content);
    ui::RectTransform& r = ui::EnsureRect(*g);
    r.SetAnchors({0.5f, 1}, {0.5f, 1});
    r.pivot = {0.5f, 1};
    r.sizeDelta = size;
    return g;
  };
  GameObject* bannerSlot = slot("BannerSlot", rowSize);
  // The banner keeps a margin inside its strip: 960 by 240 in 1000 by 260.
  BannerManager::Build(*bannerSlot, {0, 0}, {rowSize.x - 40, rowSize.y - 20});
  list->bannerParent = &ui::EnsureRect(*bannerSlot);
  // The closing strip is as large as a row, with the ribbon and its text centred in it.
  GameObject* end = slot("ToBeContinued", rowSize);
  Picture(*Box("Ribbon", end, {0.5f, 0.5f}, {820, 150}, {0, 0}), foundation::pictures::PanelFor(820, 150).name)->type =
      ui::ImageType::Sliced;
  ui::UIText* soon = Label(*Box("Text", end, {0.5f, 0.5f}, {760, 100}, {0, 0}), "", 56);
  soon->color = Color::White();
  // A long translation shrinks from 56 down to 28 instead of running over the ribbon.
  soon->bestFit = true;
  soon->minSize = 28;
  soon->gameObject().AddComponent<ui::LocalizedText>()->SetTerm("MoreStagesSoon");
  list->tobeContinueParent = &ui::EnsureRect(*end);
  GameObject* endTop = slot("ToBeContinuedTop", {200, 100});
  Picture(*endTop, "ui.star.on");
  list->tobeContinueTopSpriteObj = &ui::EnsureRect(*endTop);

  StageButtonLook look;
  look.size = {170, 170};
  look.fontSize = 66;
  look.withMission = true;
  look.before = {Color{1, 0.95f, 0.6f, 1}, Color{0.3f, 0.15f, 0, 0.6f}, Color{0.45f, 0.25f, 0.05f, 1}};
  look.now = {Color::White(), Color{0, 0.15f, 0.4f, 0.6f}, Color{0.1f, 0.3f, 0.7f, 1}};
  look.future = {Color{0.6f, 0.62f, 0.66f, 1}, Color{0, 0, 0, 0.4f}, Color{0.18f, 0.18f, 0.22f, 1}};
  engine::PrefabRef button = StageButton::Prefab(look);
  // Created without a picture: CreateButtons and CreateEmptyButton choose one from the list's
  // DecoImage for each copy.
  engine::PrefabRef deco = engine::MakePrefab("RowDeco", [](GameObject& g) {
    ui::EnsureRect(g).sizeDelta = {150, 150};
    Picture(g, "");
    g.AddComponent<engine::Animator>("RowDeco");
  });
  using K = ButtonKined;
  // The patterns hold 3, 3, 2 and 3 buttons, 11 in all, so the 20 rows hold 55. Changing a pattern
  // or kRowObjects changes how many stages one cycle of rows covers.
  const std::vector<std::vector<K>> patterns = {
      {K::Button, K::Button, K::Button},
      {K::Decoration1, K::Button, K::Button, K::Button},
      {K::Button, K::Button, K::Decoration2},
      {K::Button, K::Decoration3, K::Button, K::Button},
  };
  for (int i = 0; i < kRowObjects; ++i) {
    GameObject* rowObj = GameObject::Create("Row_" + std::to_string(i), content);
    ui::RectTransform& r = ui::EnsureRect(*rowObj);
    r.SetAnchors({0.5f, 1}, {0.5f, 1});
    r.pivot = {0.5f, 1};
    auto* row = rowObj->AddComponent<ScrollMoveParent>();
    // Patterns repeat every four rows: Row_5 gets the second one. As 20 is a multiple of 4, the
    // pattern after that of Row_19 is again that of Row_0, and the order holds across the end of a
    // cycle.
    row->myButtons = patterns[static_cast<size_t>(i) % patterns.size()];
    // The row's fields must all be set before its CreateButtons runs, because the slots are laid
    // out only once.
    row->scrollList = list;
    row->stageButton = button;
    row->decoObject = deco;
    row->deskSize = rowSize;
    // Slots are placed from the row's centre: a row's stages and decorations stand in the middle
    // of its height, clear of the banner and the end art in the rows beside it.
    row->mPadding = {20, 0};
    row->DecoPadding = {20, 0};
    // Rows enter MoveParents in creation order, matching the numbers in their names.
    list->MoveParents.push_back(row);
  }
  // A shared stock of hidden boxes, kept under the view until SetRewardBox moves one onto a button
  // and shows it. Stages in steps of 15 carry one, and 55 stages in a row contain at most four of
  // those, so six leave some spare.
  for (int i = 0; i < 6; ++i) {
    GameObject* box = GameObject::Create("RewardBox", view);
    ui::EnsureRect(*box).sizeDelta = {80, 80};
    Picture(*box, "ui.chest.closed");
    box->SetActive(false);
    list->rewardBoxs.push_back(box);
  }
  // The order is fixed by ChangeButtons: index 0 is the face of a locked stage, index 1 that of
  // the current and the cleared ones.
  list->StageImage = {"worldmap.node.locked", "ui.map.node.open"};
  list->StarImage = {"worldmap.stars.1", "worldmap.stars.2", "worldmap.stars.3"};
  // CreateButtons takes the picture at the kind's number less one, so Decoration1 is the tree and
  // Decoration3 the bush. The flower at index 1 is also the picture ChangeButtons looks for when
  // it sets an animator to the second kind.
  list->DecoImage = {"worldmap.tree", "worldmap.flower", "worldmap.bush", "worldmap.mushroom"};
  return list;
}

// Makes a round button at the top right that opens a panel. The function passed as reread runs on
// every press.
void OpenButton(const char* name, GameObject* buttons, float x, const char* term, GameObject* panel,
                std::function<void()> reread) {
  GameObject* b = Box(name, buttons, {1, 1}, {150, 150}, {x, -290});
  Picture(*b, "ui.button.round", true);
  ui::UIText* label = Label(*Box("Label", b, {0.5f, 0.5f}, {140, 60}, {0, 0}), "", 40);
  label->color = Color::White();
  // "CUADRÍCULA" and "SIRALAR" are longer than "GRID" and "ROWS": they shrink to the button.
  label->bestFit = true;
  label->minSize = 18;
  label->gameObject().AddComponent<ui::LocalizedText>()->SetTerm(term);
  b->AddComponent<ui::Button>()->onClick.AddListener([panel, reread] {
    // The panel is shown first, so the list is already active in the scene when it is reread.
    panel->SetActive(true);
    reread();
  });
}

}  // namespace

StageLists BuildStageLists(GameObject* parent, GameObject* buttons) {
  StageLists lists;
  lists.grid = BuildGrid(parent);
  lists.rows = BuildRows(parent);
  engine::Handle<DynamicScrollList> grid = lists.grid;
  engine::Handle<DynamicScrollList_Bramwick> rows = lists.rows;
  // The list sits on the scroll view, whose parent is Area and whose grandparent is the panel to
  // show. Another level between them would make this switch on the wrong object. A list not yet
  // laid out is not reread.
  OpenButton("GridListButton", buttons, -110, "ListGrid", &grid.Get()->transform().parent()->parent()->gameObject(), [grid] {
    if (DynamicScrollList* g = grid.Get(); g && g->Laid()) g->ResettingButton();
  });
  // Centres at -110 and -280 with a width of 150 leave a gap of 20 between the two buttons.
  OpenButton("RowListButton", buttons, -280, "ListRows", &rows.Get()->transform().parent()->parent()->gameObject(), [rows] {
    if (DynamicScrollList_Bramwick* r = rows.Get(); r && r->Laid()) r->ResettingButton();
  });
  return lists;
}

}  // namespace scenes
