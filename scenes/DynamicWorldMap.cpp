/*
 * Turns the player's level into a scroll position and keeps two page images filled around it. Page
 * p lies at height H * p in the content, so a content y of -H * p puts that page's bottom edge at
 * the bottom of the view. LoadMapTheme and LoadMapNumber form a cursor: callers place the image
 * and set the cursor first, then LoadMap fills the image from it. LoadData and MoveWorldMap
 * rebuild both images and end in RecycleWorldMap, which scroll events also run and which compares
 * the view's page with beforeNumber. An object's active flag doubles as its "in use" mark for the
 * pools.
 */
#include "scenes/DynamicWorldMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "board/StageManager.h"
#include "board/StageStatus.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/DataContainer.h"
#include "foundation/PlayerData.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SpriteContainer.h"
#include "scenes/StageButton.h"
#include "scenes/WorldMapNavigatorManager.h"
#include "scenes/WorldMapPlayer.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

constexpr float kCloudClipSeconds = 15;
constexpr float kSecretCloudDrop = 200;
constexpr float kButterflyStartSeconds = 10;
constexpr float kButterflyClipSeconds = 10;

// The number of the last cleared stage, so the current stage is this plus one. Without player data
// it is 0, which makes stage 1 current.
int PresentLevel() {
  auto* player = foundation::PlayerData::GetInstance();
  return player ? player->PresentLevel() : 0;
}

void Deactivate(GameObject* g) {
  if (g && g->activeSelf()) g->SetActive(false);
}

void Activate(GameObject* g) {
  if (g && !g->activeSelf()) g->SetActive(true);
}

// Puts a pooled object on a page at a record's place and size.
void PlaceOnPage(GameObject& g, ui::RectTransform& page, Vec2 position, Vec2 size) {
  // Anchoring to the middle of the page's bottom edge makes a record's y count upwards from that
  // edge. ScrollTo's callers rely on this when they add y to H * page.
  g.transform().SetParent(&page.transform(), false);
  ui::RectTransform& r = ui::EnsureRect(g);
  r.SetAnchors({0.5f, 0}, {0.5f, 0});
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = size;
  r.SetAnchoredPosition(position);
}

}  // namespace

DynamicWorldMap* DynamicWorldMap::Find() {
  GameObject* g = GameObject::Find("WorldMap");
  return g ? g->GetComponent<DynamicWorldMap>() : nullptr;
}

float DynamicWorldMap::PageHeight() const {
  const ui::RectTransform* page = WorldMapImage_0.Get();
  return page ? page->sizeDelta.y : 0.f;
}

// The content moves down as the player climbs, so its y is zero or negative at rest and the sign
// is turned here: y = -3800 means the view starts 3800 units up the map.
float DynamicWorldMap::ViewBottom() const {
  const ui::RectTransform* v = viewPort.Get();
  return v ? -v->anchoredPosition().y : 0.f;
}

float DynamicWorldMap::ViewHeight() const {
  const ui::ScrollRect* s = rect.Get();
  return s ? ui::EnsureRect(s->gameObject()).size().y : 0.f;
}

void DynamicWorldMap::Start() {
  if (ui::ScrollRect* s = rect.Get()) {
    s->content = viewPort.Get();
    s->onValueChanged.AddListener([this](Vec2) { RecycleWorldMap(); });
  }
  LoadData();
}

// Moves the content so that the view stays on the map, and stops any fling, which would otherwise
// carry on from the new place. The lower bound is capped at 0 because std::clamp needs its bounds
// in order, even when the view is taller than the content.
void DynamicWorldMap::ScrollTo(float contentY) {
  ui::RectTransform* v = viewPort.Get();
  if (!v) return;
  float lowest = std::min(0.f, ViewHeight() - v->sizeDelta.y);
  v->SetAnchoredPosition({v->anchoredPosition().x, std::clamp(contentY, lowest, 0.f)});
  if (ui::ScrollRect* s = rect.Get()) s->StopMovement();
}

// Lays the two images on page and page + 1 and points the cursor at the first. Page 23 gives theme
// 2, number 3. The caller still has to run LoadMap for both.
void DynamicWorldMap::PlacePages(int page) {
  const float H = PageHeight();
  ui::RectTransform* a = WorldMapImage_0.Get();
  ui::RectTransform* b = WorldMapImage_1.Get();
  if (!a || !b) return;
  a->SetAnchoredPosition({0, H * page});
  b->SetAnchoredPosition({0, H * (page + 1)});
  a->transform().SetSiblingIndex(0);
  b->transform().SetSiblingIndex(1);
  iTheme = LoadMapTheme = page / WorldMapNumberCount;
  iNumber = LoadMapNumber = page - WorldMapNumberCount * iTheme;
  // Set before the scroll, so that a RecycleWorldMap run by it compares with the new page and not
  // with the one just left.
  beforeNumber = page;
  ScrollTo(-H * page);
}

// Steps the cursor one page up, carrying into the theme: theme 1, number 9 becomes theme 2, number
// 0. It may step past the last theme, which LoadMap answers with an empty page.
void DynamicWorldMap::NextLoadPage() {
  if (++LoadMapNumber >= WorldMapNumberCount) {
    LoadMapNumber = 0;
    ++LoadMapTheme;
  }
}

// Copies the page's own position, so the page must already stand in its final place when LoadMap
// calls this.
void DynamicWorldMap::PlaceSecretCloud(const ui::RectTransform& page) {
  GameObject* cloud = secretCloud.Get();
  if (!cloud) return;
  Vec2 at = page.anchoredPosition();
  ui::EnsureRect(*cloud).SetAnchoredPosition({at.x, at.y - kSecretCloudDrop});
  Activate(cloud);
}

void DynamicWorldMap::LoadData() {
  ui::RectTransform* v = viewPort.Get();
  if (!v || !WorldMapImage_0.Get() || !WorldMapImage_1.Get()) {
    engine::Log::Error("world map: its view or page images are missing; nothing is shown");
    return;
  }
  const float H = PageHeight();
  v->sizeDelta = {v->sizeDelta.x, H * WorldMapThemeCount * WorldMapNumberCount};
  const int P = PresentLevel();
  // A player past the last page sees the last page.
  const int page = std::clamp(P / kStagesPerPage, 0, WorldMapThemeCount * WorldMapNumberCount - 1);
  // LoadMap only ever switches this cloud on, so one left from the earlier pages has to be hidden
  // before the rebuild.
  Deactivate(secretCloud.Get());
  PlacePages(page);
  LoadMap(*WorldMapImage_0.Get(), true, 0);
  NextLoadPage();
  LoadMap(*WorldMapImage_1.Get(), false, 0);
  // Centring a stage low on its page pulls the view's bottom edge into the page below. With P =
  // 40, stage 41 opens page 2, but the view may start in page 1; this call then moves the upper
  // image down to page 1, where the button of the cleared stage 40 is looked for next.
  RecycleWorldMap();

  if (board::StageStatus::isStageClear) {
    // Cleared before the search, so the flight plays once and a later LoadData does not repeat it,
    // even if no button for stage P is loaded.
    board::StageStatus::isStageClear = false;
    for (StageButton* b : LoadedButtons()) {
      if (b->_getStageNum() != P) continue;
      if (WorldMapPlayer* marker = Player.Get()) {
        const auto* pageRect = b->transform().parent() ? b->transform().parent()->gameObject().GetComponent<ui::RectTransform>() : nullptr;
        marker->StageClearMove(b->transform().localPosition, pageRect ? pageRect->anchoredPosition().y : 0.f);
      }
      b->transform().SetAsLastSibling();
      break;
    }
  }
  for (size_t i = 0; i < butterflyMoveAnimator.size(); ++i)
    if (engine::Animator* a = butterflyMoveAnimator[i].Get()) {
      const std::string state = "M" + std::to_string(i % 3);
      a->SetTrigger(state);
      // The start value falls between 0 and 1 and differs for each animator, so butterflies
      // sharing one of the three states do not fly in step.
      a->Play(state, engine::Random::Visual().Range(0.f, kButterflyStartSeconds) / kButterflyClipSeconds);
    }
  for (size_t i = 0; i < butterflyColorAnimator.size(); ++i)
    if (engine::Animator* a = butterflyColorAnimator[i].Get()) a->SetTrigger("C" + std::to_string(i % 3));
  if (WorldMapNavigatorManager* nav = worldMapNavigatorManager.Get()) nav->Init();
}

// Brings the images back to the view's page b and the one above it. It does nothing while b equals
// beforeNumber, so it is cheap to run on every scroll event. A zero page height is turned away
// because b comes from a division by it.
void DynamicWorldMap::RecycleWorldMap() {
  const float H = PageHeight();
  ui::RectTransform* v = viewPort.Get();
  ui::RectTransform* a = WorldMapImage_0.Get();
  ui::RectTransform* b2 = WorldMapImage_1.Get();
  if (!v || !a || !b2 || H <= 0) return;
  const int b = static_cast<int>(std::fabs(v->anchoredPosition().y / H));
  iTheme = b / WorldMapNumberCount;
  iNumber = b - WorldMapNumberCount * iTheme;
  if (b == beforeNumber) return;
  if (std::abs(b - beforeNumber) > 1) {
    // A fling past a whole page: both images go to the view's pages at once, where a single
    // leapfrog would leave a gap.
    const float y = v->anchoredPosition().y;
    a->SetAnchoredPosition({0, H * b});
    b2->SetAnchoredPosition({0, H * (b + 1)});
    LoadMapTheme = iTheme;
    LoadMapNumber = iNumber;
    LoadMap(*a, false, 0);
    NextLoadPage();
    LoadMap(*b2, false, 0);
    v->SetAnchoredPosition({v->anchoredPosition().x, y});
    beforeNumber = b;
    return;
  }
  // The images swap places as the map scrolls, so which one is lower is read from their positions
  // and not from their names.
  ui::RectTransform* lower = a->anchoredPosition().y <= b2->anchoredPosition().y ? a : b2;
  ui::RectTransform* higher = lower == a ? b2 : a;
  ui::RectTransform* moved = nullptr;
  if (b > beforeNumber) {
    moved = lower;
    // From pages 4 and 5 with b now 5, the lower image jumps from 4 to 6. The cursor is set to b
    // and stepped once, to match page b + 1.
    moved->SetAnchoredPosition({0, moved->anchoredPosition().y + 2 * H});
    LoadMapTheme = iTheme;
    LoadMapNumber = iNumber;
    NextLoadPage();
    moved->transform().SetSiblingIndex(1);
  } else {
    moved = higher;
    // From pages 4 and 5 with b now 3, the higher image jumps from 5 to 3. That is page b itself,
    // so the cursor is not stepped.
    moved->SetAnchoredPosition({0, moved->anchoredPosition().y - 2 * H});
    LoadMapTheme = iTheme;
    LoadMapNumber = iNumber;
    moved->transform().SetSiblingIndex(0);
  }
  LoadMap(*moved, false, 0);
  beforeNumber = b;
}

// Refills one page image from the cursor. isFirst allows scrolling and placing the marker, so it
// is passed only for the first image of a rebuild; a refill during scrolling must not move the
// view. StartStage names the stage to centre when it is not the current one, and LoadData passes 0
// because the current stage is centred in any case.
void DynamicWorldMap::LoadMap(ui::RectTransform& parent, bool isFirst, int StartStage) {
  engine::Transform& pt = parent.transform();
  // Switching the children off hands them back to the pools, so the loops below can take the same
  // objects again. It comes before the theme check so that an image placed past the last page ends
  // up blank.
  for (int i = 0; i < pt.childCount(); ++i) Deactivate(&pt.GetChild(i)->gameObject());
  if (LoadMapTheme >= WorldMapThemeCount) return;
  auto* data = foundation::DataContainer::GetInstance();
  std::unique_ptr<foundation::WorldMapDecoData> decos =
      data ? data->LoadWorldMapDecoData(LoadMapTheme, LoadMapNumber) : nullptr;
  std::unique_ptr<foundation::WorldMapStageData> stages =
      data ? data->LoadWorldMapStageData(LoadMapTheme, LoadMapNumber) : nullptr;
  if (LoadMapTheme > 0 && LoadMapNumber == 0) PlaceSecretCloud(parent);
  if (auto* bg = parent.gameObject().GetComponent<ui::UIImage>()) bg->sprite = GetWorldMapThemeSprite(LoadMapTheme);

  const foundation::SpriteContainer* sprites = nullptr;
  if (GameObject* sc = GameObject::Find("SpriteContainer")) sprites = sc->GetComponent<foundation::SpriteContainer>();
  // When neither place has a container, sprites stays null and the decorations are shown without
  // the picture check.
  if (!sprites && data) sprites = data->GetComponent<foundation::SpriteContainer>();
  if (decos) {
    if (!decos->ListsAgree())
      engine::Log::Warning("world map page ", LoadMapTheme, "_", LoadMapNumber, ": decoration lists differ in length");
    for (int i = 0; i < decos->Count(); ++i) {
      foundation::MapDecoData d = decos->At(i);
      GameObject* g = GetWorldMapDecoObject();
      // Must come before the next request to the pool, which would otherwise hand out this same
      // object again.
      Activate(g);
      PlaceOnPage(*g, parent, {float(d.XPosition), float(d.YPosition)}, {float(d.XSizeDelta), float(d.YSizeDelta)});
      g->transform().SetSiblingIndex(std::clamp(d.SiblingIndex, 0, pt.childCount() - 1));
      g->transform().localScale = {float(d.XScale), 1, 1};
      if (auto* img = g->GetComponent<ui::UIImage>()) img->sprite = d.spriteName;
      if (sprites && !sprites->GetWorldMapObjectImageOrNull(d.spriteName)) {
        engine::Log::Warning("WorldMapDecoData/", foundation::ResourceLoaderBase::PageFileName(LoadMapTheme, LoadMapNumber),
                             ": SpriteName '", d.spriteName, "' is no world-map picture; left out");
        Deactivate(g);
      }
    }
  }

  const int P = PresentLevel();
  const int total = board::StageManager::TotalStage();
  const float H = PageHeight();
  // Clouds drift over the decorations but under the buttons, so every number stays readable.
  const char* kinds[2] = {"Left", "Right"};
  for (int i = 0; i < 2; ++i) {
    GameObject* cloud = GetCloudObject();
    Activate(cloud);
    // The two clouds stand at one third and two thirds of the page height and keep the size they
    // already have.
    PlaceOnPage(*cloud, parent, {0, H * (i + 1) / 3.f}, ui::EnsureRect(*cloud).sizeDelta);
    cloud->transform().SetAsLastSibling();
    if (auto* anim = cloud->GetComponent<engine::Animator>()) {
      anim->SetTrigger(kinds[i]);
      // The divisor is twice the range, so the start value stays between 0 and 0.5: a draw of 6
      // gives 6 / 30 = 0.2.
      anim->Play(kinds[i], engine::Random::Visual().Range(0.f, kCloudClipSeconds) / (2 * kCloudClipSeconds));
    }
  }
  if (stages) {
    if (!stages->ListsAgree())
      engine::Log::Warning("world map page ", LoadMapTheme, "_", LoadMapNumber, ": stage lists differ in length");
    for (int i = 0; i < stages->Count(); ++i) {
      foundation::MapStageData s = stages->At(i);
      GameObject* g = GetWorldMapStageObject();
      Activate(g);
      PlaceOnPage(*g, parent, {float(s.XPosition), float(s.YPosition)}, {float(s.XSizeDelta), float(s.YSizeDelta)});
      g->transform().SetAsLastSibling();
      auto* button = g->GetComponent<StageButton>();
      auto* anim = g->GetComponent<engine::Animator>();
      const int S = s.StageSortNumber;
      button->SetStageNum(S);
      // Picks the text colour set: 2 for locked, 1 for the current stage, 0 for cleared. With P =
      // 44, stage 46 is locked, 45 is current and 44 is cleared.
      int colours = 2;
      GameObject* tint = GetTintObj();
      if (S > P + 1) {
        // A stage beyond the released total is hidden. Its object is free again at once, so the
        // next row may take it and overwrite what is set below.
        if (S > total) Deactivate(g);
        // A pooled button may still hold the tint from a time when it stood for the current stage,
        // so it gives it up before taking on this role.
        if (button->GetTint()) {
          Deactivate(button->GetTint());
          button->SetTint(nullptr);
        }
        button->SetButtonSprite(GetStageSprites(0));
        button->SetStars("");
        button->SetPressable(stageOpen);
        if (isFirst && S == StartStage) ScrollTo(ViewHeight() * 0.5f - (s.YPosition + H * (LoadMapNumber + 10 * LoadMapTheme)));
      } else if (S == P + 1) {
        const bool released = S <= total;
        if (!released) Deactivate(g);
        button->SetButtonSprite(GetStageSprites(1));
        button->SetPressable(true);
        if (tint && released) {
          // There is a single tint object, moved from button to button. As first child it is drawn
          // behind the button's other children.
          tint->transform().SetParent(&g->transform(), false);
          tint->transform().SetAsFirstSibling();
          Activate(tint);
          ui::EnsureRect(*tint).SetAnchoredPosition({0, 0});
          button->SetTint(tint);
        }
        button->SetStars("");
        colours = 1;
        if (isFirst) {
          // Puts the stage in the middle of the view. With H = 2000, a view of 1000 and y = 300 on
          // page 2, the content goes to 500 - 4300 = -3800, so the view spans 3800 to 4800 with
          // the stage at 4300. PlaceMarker follows because it reads the button's world position,
          // which scrolling changes.
          ScrollTo(ViewHeight() * 0.5f - (s.YPosition + H * (LoadMapNumber + 10 * LoadMapTheme)));
          if (released) PlaceMarker(*g, anim, S);
        }
        if (anim) anim->SetTrigger("Level");
      } else {
        if (S < 0) Deactivate(g);
        if (button->GetTint()) {
          Deactivate(button->GetTint());
          button->SetTint(nullptr);
        }
        button->SetButtonSprite(GetStageSprites(1));
        button->SetPressable(true);
        colours = 0;
        if (anim) anim->SetTrigger("Clear");
        auto* player = foundation::PlayerData::GetInstance();
        // The start count becomes an index from 0: a count of 3 gives 2, the three-star picture,
        // while 0 and 1 both give the one-star picture.
        button->SetStars(GetStarSprites(player ? std::max(player->GetLevelStartCount(S), 1) - 1 : 0));
        if (isFirst && S == StartStage) ScrollTo(ViewHeight() * 0.5f - (s.YPosition + H * (LoadMapNumber + 10 * LoadMapTheme)));
        // With every released stage cleared the marker waits on the last one.
        if (isFirst && S == total && P >= total) PlaceMarker(*g, anim, S);
      }
      std::array<engine::Color, 3> c = button->GetTextColors(colours);
      if (ui::UIText* t = button->GetText()) {
        t->color = c[0];
        t->outlineColor = c[1];
        t->shadowColor = c[2];
      }
    }
  }

}

// Hands the marker the button's world position together with the content's transform, and
// remembers the button's animator and stage. Being last sibling keeps the marker drawn above the
// others beside it.
void DynamicWorldMap::PlaceMarker(GameObject& button, engine::Animator* anim, int stage) {
  WorldMapPlayer* marker = Player.Get();
  if (!marker || !viewPort.Get()) return;
  marker->SetPosition(&viewPort.Get()->transform(), button.transform().position());
  marker->parentAnimator = anim;
  marker->stage = stage;
  marker->transform().SetAsLastSibling();
}

// Jumps to a theme, counted from 0. The player's own theme opens at the current stage; another one
// opens at its first stage with a start count below 3, or at its first stage when there is none.
// Theme 1 covers stages 201 to 400.
void DynamicWorldMap::MoveWorldMap(int Theme) {
  const int P = PresentLevel();
  int start = P + 1;
  if (Theme != P / kStagesPerTheme) {
    start = kStagesPerTheme * Theme + 1;
    if (auto* player = foundation::PlayerData::GetInstance())
      for (int s = kStagesPerTheme * Theme + 1; s <= kStagesPerTheme * (Theme + 1); ++s)
        if (player->GetLevelStartCount(s) < 3) {
          start = s;
          break;
        }
  }
  // Stages count from 1 and pages from 0, hence the minus one: stage 220 is still on page 10, and
  // 221 is on page 11.
  const int page = std::clamp((start - 1) / kStagesPerPage, 0, WorldMapThemeCount * WorldMapNumberCount - 1);
  if (!WorldMapImage_0.Get() || !WorldMapImage_1.Get()) return;
  Deactivate(secretCloud.Get());
  PlacePages(page);
  LoadMap(*WorldMapImage_0.Get(), true, start);
  NextLoadPage();
  LoadMap(*WorldMapImage_1.Get(), false, 0);
  RecycleWorldMap();
}

// Returns the first inactive object, or a new one when all are in use. Handles whose object is
// gone are dropped first, since the search reads each object without a null check. The caller must
// activate the result to claim it.
GameObject* DynamicWorldMap::FromPool(std::vector<engine::Handle<GameObject>>& pool, const engine::PrefabRef& prefab) {
  pool.erase(std::remove_if(pool.begin(), pool.end(), [](const auto& h) { return !h.Get(); }), pool.end());
  for (const auto& h : pool)
    if (!h.Get()->activeSelf()) return h.Get();
  GameObject* g = GameObject::Instantiate(prefab, &gameObject());
  pool.push_back(g);
  return g;
}

GameObject* DynamicWorldMap::GetWorldMapDecoObject() { return FromPool(decoPool_, worldMapDecoObject); }
GameObject* DynamicWorldMap::GetWorldMapStageObject() { return FromPool(stagePool_, worldMapStageObject); }
GameObject* DynamicWorldMap::GetCloudObject() { return FromPool(cloudPool_, worldMapCloudobject); }

// Takes an index from 0, not a number of stars. Other values fall back to the first entry, and a
// list too short gives an empty name.
std::string DynamicWorldMap::GetStarSprites(int num) const {
  size_t i = num == 2 ? 2 : num == 1 ? 1 : 0;
  return i < starSprites.size() ? starSprites[i] : std::string();
}

std::string DynamicWorldMap::GetStageSprites(int num) const {
  size_t i = 0;
  if (num == 1) i = 1;
  else if (num == 2 && stageSprites.size() >= 3) i = 2;
  else if (num == 3 && stageSprites.size() >= 4) i = 2;
  return i < stageSprites.size() ? stageSprites[i] : std::string();
}

std::string DynamicWorldMap::GetWorldMapThemeSprite(int num) const {
  if (worldMapThemeSprites.empty()) return std::string();
  return num >= 0 && num < static_cast<int>(worldMapThemeSprites.size()) ? worldMapThemeSprites[num] : worldMapThemeSprites[0];
}

// The check on the whole hierarchy also leaves out buttons that are active themselves but sit
// under a hidden parent.
std::vector<StageButton*> DynamicWorldMap::LoadedButtons() const {
  std::vector<StageButton*> out;
  for (const auto& h : stagePool_)
    if (GameObject* g = h.Get(); g && g->activeInHierarchy())
      if (auto* b = g->GetComponent<StageButton>()) out.push_back(b);
  return out;
}

Vec2 DynamicWorldMap::MapPosition(const StageButton& button) const {
  engine::Vec3 local = button.transform().localPosition;
  float pageY = 0;
  if (engine::Transform* page = button.transform().parent())
    if (auto* r = page->gameObject().GetComponent<ui::RectTransform>()) pageY = r->anchoredPosition().y;
  return {local.x, local.y + pageY};
}

}  // namespace scenes
