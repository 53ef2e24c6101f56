#include "presentation/GameUIView.h"

#include <algorithm>
#include <cmath>

#include "blocks/BlockManager.h"
#include "board/StageManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "engine/core/Device.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "presentation/AnimMessageBridge.h"
#include "presentation/AnimationManager.h"
#include "foundation/SoundManager.h"
#include "foundation/pictures/UiPictures.h"
#include "presentation/GameUI.h"
#include "presentation/ParticleManager.h"
#include "presentation/UiFade.h"
#include "presentation/Sight.h"
#include "presentation/UiSparkle.h"

namespace presentation {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

std::function<void(GameObject&)> GameUIView::dressPlayItemButton;

namespace {

// The score bar's place on the top panel, from its left edge.
constexpr float kBarLeft = 40, kBarWidth = 330, kBarY = -40;
// The missions' part of the top panel, from its right edge: its centre and width, and the
// widest step between two slots.
constexpr float kMissionCentre = -230, kMissionArea = 400, kSlotStep = 110;

GameObject* Box(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
  GameObject* g = GameObject::Create(name, parent);
  ui::EnsureRect(*g).Place(anchor, size, pos);
  return g;
}

ui::UIImage* Image(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos, const char* sprite,
                   ui::ImageType type = ui::ImageType::Simple) {
  auto* img = Box(name, parent, anchor, size, pos)->AddComponent<ui::UIImage>();
  img->sprite = sprite;
  img->type = type;
  img->raycastTarget = false;
  return img;
}

ui::UIText* Text(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos, int fontSize) {
  auto* t = Box(name, parent, anchor, size, pos)->AddComponent<ui::UIText>();
  t->fontSize = fontSize;
  t->outline = true;
  t->outlineWidth = 3;
  t->wrap = false;
  return t;
}

void SetActive(const engine::Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

template <class T>
void SetShown(const engine::Handle<T>& h, bool on) {
  if (T* c = h.Get(); c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}

}  // namespace

GameUI* GameUIView::ui() const {
  if (GameUI* g = gameUI.Get()) return g;
  return GetComponent<GameUI>();
}

void GameUIView::Start() {
  Build();
  Sync();
}

void GameUIView::Build() {
  if (built_) return;
  built_ = true;
  GameObject* root = GameObject::Create("StageCanvas", &gameObject());
  ui::EnsureRect(*root);
  root->AddComponent<ui::Canvas>()->sortingOrder = 10;
  // The panels stay inside the device's safe area, as the board's camera does.
  GameObject* safe = GameObject::Create("SafeArea", root);
  ui::EnsureRect(*safe).Stretch();
  safe_ = &ui::EnsureRect(*safe);
  ui::SafeArea::Apply(*safe_.Get());
  fittedTo_ = engine::Device::SafeArea();
  root = safe;

  // Top panel: score with its bar and stars on the left, the moves in the middle, the missions
  // on the right.
  // A frame picture of the panel's own shape: a square one stretched gave it thick ends.
  constexpr engine::Vec2 kTopPanel{1060, 300};
  const std::string topFrame = foundation::pictures::PanelFor(kTopPanel.x, kTopPanel.y).name;
  GameObject* top = &Image("TopPanel", root, {0.5f, 1}, kTopPanel, {0, -175}, topFrame.c_str(), ui::ImageType::Sliced)->gameObject();
  stage_ = Text("StageNumber", top, {0.5f, 1}, {300, 50}, {0, -34}, 34);
  stage_.Get()->gameObject().AddComponent<ui::LocalizedText>();
  GameObject* movesFrame = &Image("MovesFrame", top, {0.5f, 0.5f}, {220, 170}, {0, -20}, "ui.moves.frame")->gameObject();
  // The warning clip pulses the moves when few are left.
  movesFrame_ = movesFrame;
  if (GameUI* g = ui()) g->stageMoveCountAnim = movesFrame->AddComponent<engine::Animator>("MoveCountDisplay");
  moves_ = Text("MoveCount", movesFrame, {0.5f, 0.5f}, {200, 110}, {0, -6}, 84);
  ui::UIText* movesLabel = Text("MovesLabel", movesFrame, {0.5f, 1}, {200, 40}, {0, -26}, 26);
  movesLabel->bestFit = true;
  movesLabel->minSize = 16;
  movesLabel->gameObject().AddComponent<ui::LocalizedText>()->SetTerm("MovePlus");
  score_ = Text("Score", top, {0, 0.5f}, {kBarWidth, 70}, {kBarLeft + kBarWidth / 2, 40}, 46);
  Image("ScoreBarBack", top, {0, 0.5f}, {kBarWidth + 8, 40}, {kBarLeft + kBarWidth / 2, kBarY}, "ui.scorebar.back",
        ui::ImageType::Sliced);
  auto* bar = Image("ScoreBar", top, {0, 0.5f}, {kBarWidth, 32}, {kBarLeft + kBarWidth / 2, kBarY}, "ui.scorebar.fill",
                    ui::ImageType::Filled);
  bar_ = bar;
  // Each star mark sits on the bar where the score reaches it.
  for (int i = 0; i < 3; ++i) {
    static const char* kNames[3] = {"Star0", "Star1", "Star2"};
    const float x = kBarLeft + kBarWidth * GameUI::kStarMarks[static_cast<size_t>(i)];
    stars_[static_cast<size_t>(i)] = Image(kNames[i], top, {0, 0.5f}, {60, 60}, {x, kBarY}, "ui.star.off");
  }
  for (int i = 0; i < kSlots; ++i) {
    static const char* kNames[kSlots] = {"Mission0", "Mission1", "Mission2", "Mission3"};
    Slot& s = slots_[static_cast<size_t>(i)];
    GameObject* frame = &Image(kNames[i], top, {1, 0.5f}, {96, 150}, {-375.f + 100.f * i, 0}, "ui.mission.slot",
                               ui::ImageType::Sliced)->gameObject();
    s.frame = frame;
    s.icon = Image("Icon", frame, {0.5f, 0.5f}, {76, 76}, {0, 18}, "");
    s.count = Text("Count", frame, {0.5f, 0}, {96, 50}, {0, 30}, 36);
    s.check = &Image("Check", frame, {0.5f, 0}, {52, 52}, {0, 32}, "ui.check")->gameObject();
    frame->SetActive(false);
    s.check.Get()->SetActive(false);
  }

  // Bottom row: the four boosters with their counts ("+" when there is none to use). The row
  // fades away when the stage is won.
  GameObject* row = Box("BoosterRow", root, {0.5f, 0}, {1000, 200}, {0, kBottomRowY});
  row->AddComponent<UiFade>();
  boosterRow_ = row;
  static const char* kBoosters[4] = {"ui.booster.HAMMER", "ui.booster.CROSS", "ui.booster.BOMB", "ui.booster.COLOR"};
  static const char* kButtons[4] = {"BoosterHammer", "BoosterCross", "BoosterBomb", "BoosterColor"};
  for (int i = 0; i < 4; ++i) {
    GameObject* b = Box(kButtons[i], row, {0.5f, 0.5f}, {170, 170}, {-300.f + 200.f * i, 0});
    auto* img = b->AddComponent<ui::UIImage>();
    img->sprite = "ui.button.round";
    auto* button = b->AddComponent<ui::Button>();
    const int booster = i;
    button->onClick.AddListener([this, booster] {
      GameUI* g = ui();
      // A booster is taken only while nothing holds the board.
      if (!g || AnimationManager::AnimCount != 0) return;
      // The board picks the booster (or offers to buy one at "+") and asks for its popup.
      if (auto* stage = board::StageManager::GetInstance()) stage->ClickItemButton(booster + 1);
      else if (g->itemCounts()[static_cast<size_t>(booster)] == "+") g->ClickBuyItem(booster);
      else g->ShowItemPopup(booster);
    });
    Image("Icon", b, {0.5f, 0.5f}, {120, 120}, {0, 0}, kBoosters[i]);
    GameObject* outline = &Image("Outline", b, {0.5f, 0.5f}, {186, 186}, {0, 0}, "ui.booster.outline")->gameObject();
    outline->SetActive(false);
    outlines_[static_cast<size_t>(i)] = outline;
    Image("Badge", b, {1, 1}, {70, 70}, {-18, -18}, "ui.button.round");
    itemCounts_[static_cast<size_t>(i)] = Text("Count", b, {1, 1}, {70, 60}, {-18, -18}, 36);
  }
  BuildPlayItemButton(*root);
  if (GameUI* g = ui()) {
    g->fadeoutWhenGameClear.clear();
    g->fadeoutWhenGameClear.emplace_back(row);
    g->fadeoutWhenGameClear.push_back(playItem_);
  }
  auto* skip = Text("SkipText", root, {0.5f, 0}, {900, 60}, {0, 300}, 40);
  skip->gameObject().AddComponent<ui::LocalizedText>()->SetTerm("TapToSkip");
  skip_ = &skip->gameObject();
  skip->gameObject().SetActive(false);
}

void GameUIView::BuildPlayItemButton(GameObject& root) {
  // At the right end of the booster row, opposite the pause button; off until the stage rules
  // first offer it, then it grows in with its "Show" clip.
  GameObject* b = Box("PlayItemButton", &root, {1, 0}, {130, 130}, {-88, kBottomRowY});
  b->AddComponent<ui::UIImage>()->sprite = "ui.button.round";
  auto* bm = blocks::BlockManager::GetInstance();
  static const blocks::EID kPieces[4] = {blocks::EID::VERTICAL, blocks::EID::HORIZONTAL, blocks::EID::RHOMBUS,
                                         blocks::EID::COLOR_BOMB};
  static const char* kFallback[4] = {"ui.arrow.UP", "ui.arrow.RIGHT", "ui.particle.ring", "ui.booster.COLOR"};
  static const char* kNames[4] = {"Piece0", "Piece1", "Piece2", "Piece3"};
  for (int i = 0; i < 4; ++i) {
    const blocks::EID id = kPieces[i];
    std::string sprite = bm ? bm->GetBlockSprite(id, id == blocks::EID::COLOR_BOMB ? blocks::EColor::NONE : blocks::EColor::RED, 1)
                            : std::string();
    if (sprite.empty()) sprite = kFallback[i];
    GameObject* piece = &Image(kNames[i], b, {0.5f, 0.5f}, {92, 92}, {0, 4}, sprite.c_str())->gameObject();
    if (i > 0) piece->SetActive(false);
  }
  Image("AdBadge", b, {1, 0}, {56, 56}, {-12, 12}, "ui.ad");
  b->AddComponent<engine::Animator>("PlayItemButton");
  b->AddComponent<AnimMessageBridge>();
  if (dressPlayItemButton) dressPlayItemButton(*b);
  b->SetActive(false);
  playItem_ = b;
  if (GameUI* g = ui()) g->reward_PlayItemObj = b;
}

bool GameUIView::BoostersShown() const {
  const GameObject* row = boosterRow_.Get();
  if (!row || !row->activeInHierarchy()) return false;
  const UiFade* fade = row->GetComponent<UiFade>();
  return !fade || !fade->Fading();
}

int GameUIView::ShownPlayItem() const {
  const GameObject* b = playItem_.Get();
  if (!b || !b->activeInHierarchy()) return -1;
  for (int i = 0; i < 4; ++i)
    if (const GameObject* piece = b->FindChild("Piece" + std::to_string(i), false); piece && piece->activeSelf()) return i;
  return -1;
}

bool GameUIView::MovesWarning() const {
  const GameObject* g = movesFrame_.Get();
  const auto* a = g ? g->GetComponent<engine::Animator>() : nullptr;
  return a && a->IsInState("Warring");
}

int GameUIView::ShownOutline() const {
  for (size_t i = 0; i < outlines_.size(); ++i)
    if (const GameObject* o = outlines_[i].Get(); o && o->activeInHierarchy()) return static_cast<int>(i);
  return -1;
}

std::string GameUIView::ShownMoves() const {
  const ui::UIText* t = moves_.Get();
  return t && t->gameObject().activeInHierarchy() ? t->text : std::string();
}
std::string GameUIView::ShownScore() const {
  const ui::UIText* t = score_.Get();
  return t && t->gameObject().activeInHierarchy() ? t->text : std::string();
}
std::string GameUIView::ShownStage() const {
  const ui::UIText* t = stage_.Get();
  return t ? t->text : std::string();
}
std::string GameUIView::ShownMissionCount(int slot) const {
  if (slot < 0 || slot >= kSlots) return {};
  const Slot& s = slots_[static_cast<size_t>(slot)];
  const GameObject* frame = s.frame.Get();
  if (!frame || !frame->activeInHierarchy()) return {};
  if (const GameObject* c = s.check.Get(); c && c->activeSelf()) return "done";
  const ui::UIText* t = s.count.Get();
  return t && t->gameObject().activeSelf() ? t->text : std::string();
}
std::string GameUIView::ShownItemCount(int booster) const {
  if (booster < 0 || booster >= 4) return {};
  const ui::UIText* t = itemCounts_[static_cast<size_t>(booster)].Get();
  return t ? t->text : std::string();
}
bool GameUIView::StarLit(int star) const { return star >= 0 && star < 3 && shownStars_[static_cast<size_t>(star)]; }

void GameUIView::Sync() {
  GameUI* g = ui();
  if (!g || !built_) return;
  // Everything shown comes from GameUI's values, and the widgets are only ever set from here.
  if (g == syncedUI_ && g->Revision() == syncedRevision_) return;
  const bool panel = g != syncedUI_ || g->PanelRevision() != syncedPanel_;
  syncedUI_ = g;
  syncedRevision_ = g->Revision();
  syncedPanel_ = g->PanelRevision();
  // The scene binds the moves display's warning clip to the five-moves warning.
  for (; shownWarnings_ < g->fiveCountWarnings(); ++shownWarnings_) g->ShowFiveCountAnim();
  if (g->moveCount() != shownMoves_) {
    shownMoves_ = g->moveCount();
    if (auto* t = moves_.Get()) t->text = std::to_string(shownMoves_);
  }
  if (g->score() != shownScore_) {
    shownScore_ = g->score();
    if (auto* t = score_.Get()) t->text = std::to_string(shownScore_);
  }
  if (g->scoreBar() != shownBar_) {
    shownBar_ = g->scoreBar();
    if (auto* b = bar_.Get()) b->SetFillAmount(shownBar_);
  }
  for (size_t i = 0; i < 3; ++i) {
    if (g->starOn()[i] == shownStars_[i]) continue;
    shownStars_[i] = g->starOn()[i];
    if (auto* s = stars_[i].Get()) {
      s->sprite = shownStars_[i] ? "ui.star.on" : "ui.star.off";
      if (shownStars_[i]) {
        Burst(s->rectTransform());
        if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->GetStarInPlay, 0.5f);
      }
    }
  }
  // Moves added since the last frame each get their star burst on the moves display.
  for (; shownMoveStars_ < g->moveStars(); ++shownMoveStars_)
    if (auto* t = moves_.Get()) Burst(t->rectTransform());
  // The rest changes seldom; the score changes with nearly every pop.
  if (panel) SyncPanel(g);
}

void GameUIView::SyncPanel(GameUI* g) {
  if (g->stageNumber() != shownStage_) {
    shownStage_ = g->stageNumber();
    if (auto* t = stage_.Get())
      if (auto* term = t->gameObject().GetComponent<ui::LocalizedText>()) term->SetTerm("Stage", {std::to_string(shownStage_)});
  }
  // A collected piece's sparkle on its slot; the slot's particle is off again once shown.
  for (int i = 0; i < kSlots; ++i)
    if (g->TakeMissionParticle(i))
      if (auto* icon = slots_[static_cast<size_t>(i)].icon.Get()) Burst(icon->rectTransform());
  for (size_t i = 0; i < static_cast<size_t>(kSlots); ++i) {
    Slot& s = slots_[i];
    const bool shown = g->hudShown() && g->missionShown()[i];
    if (shown != s.shown) {
      s.shown = shown;
      SetActive(s.frame, shown);
    }
    if (g->missionImages()[i] != s.sprite) {
      s.sprite = g->missionImages()[i];
      if (auto* icon = s.icon.Get()) icon->sprite = s.sprite;
    }
    if (g->missionCounts()[i] != s.shownCount) {
      s.shownCount = g->missionCounts()[i];
      if (auto* t = s.count.Get()) t->text = std::to_string(s.shownCount);
    }
    if (g->missionChecks()[i] != s.checked) {
      s.checked = g->missionChecks()[i];
      SetActive(s.check, s.checked);
      SetShown(s.count, !s.checked);
    }
  }
  LayOutSlots();
  for (size_t i = 0; i < 4; ++i)
    if (GameObject* o = outlines_[i].Get(); o && o->activeSelf() != (g->itemOutline() == static_cast<int>(i)))
      o->SetActive(g->itemOutline() == static_cast<int>(i));
  for (size_t i = 0; i < 4; ++i) {
    if (g->itemCounts()[i] == shownItems_[i]) continue;
    shownItems_[i] = g->itemCounts()[i];
    if (auto* t = itemCounts_[i].Get()) t->text = shownItems_[i];
  }
  if (g->hudShown() != shownHud_) {
    shownHud_ = g->hudShown();
    SetShown(moves_, shownHud_);
    SetShown(score_, shownHud_);
  }
  if (g->skipTextShown() != shownSkip_) {
    shownSkip_ = g->skipTextShown();
    SetActive(skip_, shownSkip_);
  }
}

void GameUIView::LayOutSlots() {
  int shown = 0;
  for (const Slot& s : slots_) shown += s.shown ? 1 : 0;
  if (shown == laidOutSlots_) return;
  laidOutSlots_ = shown;
  // The shown slots share the panel's right part, from the moves to the panel's edge, centred
  // there: one mission sits in its middle, four fill it.
  const float step = shown > 0 ? std::min(kSlotStep, kMissionArea / static_cast<float>(shown)) : 0;
  int k = 0;
  for (Slot& s : slots_) {
    if (!s.shown) continue;
    const float x = kMissionCentre + (static_cast<float>(k++) - static_cast<float>(shown - 1) / 2) * step;
    if (GameObject* f = s.frame.Get()) ui::EnsureRect(*f).SetAnchoredPosition({x, 0});
  }
  // Flights land where the slots now are.
  PlaceFlightTargets();
}

void GameUIView::Burst(const ui::RectTransform& at) {
  if (Sight::Seen()) UiSparkle::Show(&at.gameObject());
  auto* pm = ParticleManager::GetInstance();
  engine::Camera* cam = engine::Camera::main();
  if (!pm || !cam) return;
  const Vec2 c = at.ScreenRect().Center();
  engine::Vec3 w = cam->ScreenToWorldPoint({c.x, c.y, 0});
  w.z = 0;
  pm->CreateStarPartice(w);
}

void GameUIView::PlaceFlightTargets(bool measure) {
  GameUI* g = ui();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  screenW_ = engine::Device::ScreenWidth();
  screenH_ = engine::Device::ScreenHeight();
  placedLayout_ = engine::Device::LayoutChanges();
  // Where the slots lie on the screen is measured again only when the panel may have moved; a
  // camera gliding between sub-maps moves only their place in the world.
  auto world = [cam, measure](const ui::RectTransform* rt, ScreenPoint& at, engine::Vec3 fallback) {
    if (!rt) return fallback;
    if (measure || !at.known) at = {rt->ScreenRect().Center(), true};
    engine::Vec3 w = cam->ScreenToWorldPoint({at.point.x, at.point.y, 0});
    w.z = 0;
    return w;
  };
  for (size_t i = 0; i < static_cast<size_t>(kSlots); ++i) {
    const ui::UIImage* img = slots_[i].icon.Get();
    g->missionPositions[i] = world(img ? &img->rectTransform() : nullptr, slotScreen_[i], g->missionPositions[i]);
  }
  if (const ui::UIText* t = moves_.Get()) g->moveCountPosition = world(&t->rectTransform(), movesScreen_, {});
}

void GameUIView::LateUpdate() {
  const unsigned long long layout = engine::Device::LayoutChanges();
  if (engine::ui::RectTransform* safe = layout != seenLayout_ ? safe_.Get() : nullptr) {
    seenLayout_ = layout;
    if (!(engine::Device::SafeArea() == fittedTo_)) {
      fittedTo_ = engine::Device::SafeArea();
      engine::ui::SafeArea::Apply(*safe);
      lastCamera_ = {1e9f, 1e9f, 0};  // the flight targets moved with the panel
      measureTargets_ = true;
    }
  }
  // A frame at rest does not step into Sync at all.
  if (GameUI* g = ui(); g && (g != syncedUI_ || g->Revision() != syncedRevision_)) Sync();
  // The slots keep their screen place; the board's camera moves between sub-maps, so the
  // landing points follow it whenever the camera or the screen changed.
  engine::Camera* cam = camera_.Get();
  if (!cam) camera_ = cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec3 p = cam->transform().position();
  // Only a new screen or safe area moves the device's count of layout changes.
  const bool sameScreen = layout == placedLayout_ ||
                          (engine::Device::ScreenWidth() == screenW_ && engine::Device::ScreenHeight() == screenH_);
  if (p == lastCamera_ && cam->orthographicSize == lastSize_ && sameScreen) return;
  lastCamera_ = p;
  lastSize_ = cam->orthographicSize;
  PlaceFlightTargets(measureTargets_ || !sameScreen);
  measureTargets_ = false;
}

}  // namespace presentation
