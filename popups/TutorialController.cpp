/*
 * Plays a stage's tutorial as a run of chapters over the board and the interface. Init loads the
 * chapters and comes first; TutorialStart checks them against the board and enters one.
 * ConditionClear or OnTouchDimming then advances through NextChapter, which undoes the current
 * chapter with Exit and enters the next or ends the tutorial. The highlight and the hand find
 * their cells through cNumber, so it may only change once the old chapter is undone. A chapter
 * that fails a check empties the whole list.
 */
#include "popups/TutorialController.h"

#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/EDepth.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/DataContainer.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SoundManager.h"
#include "popups/TutorialCharacter.h"
#include "popups/TutorialDataCheck.h"
#include "popups/TutorialHand.h"
#include "popups/TutorialSceneSetup.h"

namespace popups {

using board::CellPos;
using board::EDirection;
using board::ETutorialCondition;
using engine::Color;

namespace {

// How far the screen's top edge lies above the safe area's, in the units of the object's parent.
float NotchDepth(engine::GameObject& object) {
  engine::GameObject* parent = object.parent();
  auto* rect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) return 0;
  engine::Vec2 mn, mx;
  engine::ui::SafeArea::AnchorsFor(engine::Device::SafeArea(),
                                   {float(engine::Device::ScreenWidth()), float(engine::Device::ScreenHeight())}, mn, mx);
  // Anchors run from 0 at the bottom to 1 at the top: with mx.y at 0.95 and a parent 2000 units
  // high the result is 100.
  return std::max(0.0f, 1 - mx.y) * rect->size().y;
}

// A handle that yields null is ignored, and SetActive is called only when the object's own flag
// differs.
void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* g = h.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

// Takes a component's handle and switches the whole object that owns it.
template <class T>
void ShowOwner(const engine::Handle<T>& h, bool on) {
  if (T* c = h.Get(); c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}

// Keeps a quarter of each channel, so 0.8 becomes 0.2, and leaves alpha alone so that transparency
// does not change.
Color Dimmed(Color c) { return {c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, c.a}; }

// Other directions give null, and SetHand then raises no flag after clearing the old ones.
const char* HandBool(EDirection d) {
  switch (d) {
    case EDirection::UP: return "Up";
    case EDirection::LEFT: return "Left";
    case EDirection::RIGHT: return "Right";
    case EDirection::DOWN: return "Down";
    default: return nullptr;
  }
}

}  // namespace

// Clears the chapter state before loading, so that a stage without rows, or a missing data
// container, leaves an empty list and TutorialStart does nothing.
void TutorialController::Init() {
  if (auto* t = explanationText.Get(); t && engine::ui::Localize::CurrentLanguage() == "Japanese") {
    t->bestFit = true;
    t->minSize = 27;
  }
  chapters.clear();
  lit_.clear();
  cNumber = 0;
  condition_ = ETutorialCondition::NONE;
  swapDirection_ = EDirection::NONE;
  swapPosition_ = {};
  source.clear();
  auto* data = foundation::DataContainer::GetInstance();
  if (!data) return;
  const int stage = board::StageManager::StageNumber;
  const auto* rows = data->GetTutorialDataListOrNull(stage);
  if (!rows) return;
  source = "PTutoData/TUTO" + foundation::ResourceLoaderBase::Pad(data->GetTutorialNumber(stage), 4);
  for (size_t i = 0; i < rows->size(); ++i) {
    TutorialChapter chapter = TutorialChapter::FromData((*rows)[i]);
    // One bad chapter discards those already accepted too, so a tutorial is not played in part.
    // The log counts chapters from 1.
    if (std::string problem = TutorialDataCheck::ChapterProblem(chapter); !problem.empty()) {
      engine::Log::Error(source, ": chapter ", i + 1, ": ", problem, "; stage ", stage, " plays without its tutorial");
      chapters.clear();
      return;
    }
    chapters.push_back(std::move(chapter));
  }
}

// Compares the chapters with the tiles now on the board, and passes when there is no TileManager
// to compare with. After a failure the list is empty, so a later TutorialStart returns at once.
bool TutorialController::PassesChecks() {
  auto* tiles = board::TileManager::GetInstance();
  if (!tiles) return true;
  for (size_t i = 0; i < chapters.size(); ++i) {
    std::string problem = TutorialDataCheck::BoardProblem(chapters[i], *tiles);
    if (problem.empty()) continue;
    engine::Log::Error(source, ": chapter ", i + 1, ": ", problem, "; stage ", board::StageManager::StageNumber,
                       " plays without its tutorial");
    chapters.clear();
    return false;
  }
  return true;
}

void TutorialController::TutorialStart() {
  // A call while the tutorial is already showing is ignored, so it cannot enter the same chapter
  // twice.
  if (chapters.empty() || IsActive() || static_cast<size_t>(cNumber) >= chapters.size()) return;
  if (!PassesChecks()) return;
  // The images must be collected before Enter, because the first dimming stores one colour for
  // each of them by index.
  if (darkImages.empty()) TutorialSceneSetup::CollectInterface(*this);
  Show(skipButton, true);
  gameObject().SetActive(true);
  Enter();
  ShowDisableObjects(false);
}

bool TutorialController::IsActive() const { return gameObject().activeInHierarchy(); }

// Applies the chapter at cNumber without a range check; the callers make sure that the index is
// valid.
void TutorialController::Enter() {
  const TutorialChapter& chapter = chapters[static_cast<size_t>(cNumber)];
  if (TutorialCharacter* c = character.Get()) {
    c->gameObject().SetActive(chapter.isShowCharacter);
    if (chapter.isShowCharacter) c->PlayIdleAnimation();
  }
  SetDarkBackground(chapter.isDarkBackground);
  SetHighlight(true);
  // SetHand reads the swap from the chapter itself, as swapDirection_ and swapPosition_ are not
  // set until further down.
  SetHand(chapter.isShowHand);
  if (!chapter.ShowsTextBox()) {
    Show(textbox, false);
  } else {
    Show(textbox, true);
    if (auto* term = tutoComponent.Get()) term->SetTerm(chapter.explanation);
  }
  condition_ = chapter.condition;
  swapDirection_ = chapter.swapDirection;
  swapPosition_ = chapter.swapPosition;
  if (auto* group = textboxGroup.Get()) {
    if (auto* rect = group->GetComponent<engine::ui::RectTransform>()) {
      engine::Vec2 at = chapter.isTextboxDown ? TextBoxYDownPosition : TextBoxYTopPosition;
      // Under a notch the top bubble keeps its distance below the safe area's top, as the stage's
      // panel does, instead of lying under the notch.
      if (!chapter.isTextboxDown) at.y -= NotchDepth(*group);
      rect->SetAnchoredPosition(at);
    }
  }
  // A text box at the bottom brings the character along even if the chapter does not ask for him.
  // If he is already up he is left alone, so his idle loop does not start over.
  if (chapter.isTextboxDown) {
    if (TutorialCharacter* c = character.Get(); c && !c->gameObject().activeSelf()) {
      c->gameObject().SetActive(true);
      c->PlayIdleAnimation();
    }
  }
  SetTouchArea(condition_ == ETutorialCondition::TOUCH);
  ShowDisableObjects(false);
}

// Reports that a condition was met; the chapter advances only if it is the one being waited for.
void TutorialController::ConditionClear(ETutorialCondition met) {
  switch (met) {
    case ETutorialCondition::NONE: return;
    case ETutorialCondition::SWAP:
      // While isFirstTurn is set, a swap report only clears it, whatever the chapter waits for.
      // The next report is the first that can end a chapter.
      if (isFirstTurn) {
        isFirstTurn = false;
        return;
      }
      if (condition_ != ETutorialCondition::SWAP) return;
      break;
    case ETutorialCondition::TOUCH:
      if (condition_ != ETutorialCondition::TOUCH || touchDelayTime > 0) return;
      break;
  }
  // Set after a swap as well, so a touch chapter that follows ignores taps until FixedUpdate has
  // run the delay down.
  touchDelayTime = kTouchDelay;
  NextChapter();
}

// Advances under the same test as the TOUCH case of ConditionClear. If one tap reaches both, the
// second call finds the delay running and does not skip a chapter.
void TutorialController::OnTouchDimming() {
  if (condition_ != ETutorialCondition::TOUCH || touchDelayTime > 0) return;
  touchDelayTime = kTouchDelay;
  NextChapter();
}

void TutorialController::OnClickSkip() {
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->ButtonPush, 0.5f);
  // With a stage present the ending is left to it. Otherwise Exit has to run too, because
  // EndTutorial neither hides the character nor resets the allowed swap.
  if (auto* stage = board::StageManager::GetInstance()) {
    stage->TutorialEnd();
    return;
  }
  Exit();
  EndTutorial();
}

void TutorialController::NextChapter() {
  // Must precede the increment: SetHighlight looks up its cells by cNumber, and would otherwise
  // switch off the next chapter's cells and leave the old ones lit.
  Exit();
  ++cNumber;
  if (static_cast<size_t>(cNumber) < chapters.size()) Enter();
  else EndTutorial();
}

// Leaves the text box as it is, since Enter shows or hides it for the next chapter.
void TutorialController::Exit() {
  ShowOwner(character, false);
  SetDarkBackground(false);
  SetHighlight(false);
  SetHand(false);
  SetTouchArea(false);
  condition_ = ETutorialCondition::NONE;
  swapDirection_ = EDirection::NONE;
  swapPosition_ = {};
}

void TutorialController::EndTutorial() {
  // After the last chapter cNumber is past the end and SetHighlight returns early, so the block
  // highlights are ended through the BlockManager.
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->HighlightOff();
  lit_.clear();
  SetDarkBackground(false);
  SetHand(false);
  SetTouchArea(false);
  gameObject().SetActive(false);
  condition_ = ETutorialCondition::NONE;
  ShowDisableObjects(true);
}

// Leaves the direction flags set; SetHand clears them before it shows the hand again.
void TutorialController::HideHand() { ShowOwner(hand, false); }

// Takes away the visuals but keeps the object active and condition_ and the allowed swap
// unchanged, so the chapter still waits for its condition. The hand is not touched.
void TutorialController::CloseHighlight() {
  if (!IsActive()) return;
  Show(skipButton, false);
  SetDarkBackground(false);
  Show(textbox, false);
  ShowOwner(character, false);
  SetHighlight(false);
}

// Can only bring back a hand that the current chapter has; in a chapter without one, true hides it
// as well.
void TutorialController::SetHandStatusExternal(bool value) {
  const bool chapterHand = static_cast<size_t>(cNumber) < chapters.size() && chapters[static_cast<size_t>(cNumber)].isShowHand;
  SetHand(value && chapterHand);
}

void TutorialController::SetDarkBackground(bool value) {
  engine::GameObject* dim = darkBackground.Get();
  if (!dim) return;
  if (value) {
    // Has to come before the tinting, or the grey would be stored as the original colour.
    RememberInterfaceColours();
    // The dimming covers whatever the camera looks at (a multi-map stage moves it).
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::Vec3 c = cam->transform().position();
      dim->transform().SetPosition({c.x, c.y, 0});
    }
  }
  dim->SetActive(value);
  if (auto* r = dim->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(value);
  // Recolours on a change of state only. Restoring before any dimming would index imageColours_
  // while it is still empty.
  if (value == dimOn_) return;
  dimOn_ = value;
  const Color grey = Color::FromRgba8(66, 66, 66);
  for (size_t i = 0; i < darkImages.size(); ++i)
    if (auto* image = darkImages[i].Get()) image->color = value ? grey : imageColours_[i];
  auto recolour = [value](engine::ui::UIText* t, const TextColours& kept) {
    if (!t) return;
    t->color = value ? Dimmed(kept.color) : kept.color;
    t->outlineColor = value ? Dimmed(kept.outline) : kept.outline;
    t->shadowColor = value ? Dimmed(kept.shadow) : kept.shadow;
  };
  recolour(darkMoveText.Get(), moveText_);
  recolour(darkMoveCountText.Get(), moveCount_);
}

void TutorialController::RememberInterfaceColours() {
  // The colours are taken at the first dimming and reused for later ones.
  if (coloursKept_) return;
  coloursKept_ = true;
  imageColours_.clear();
  // A missing image still gets an entry, white, so that index i means the same image in both
  // lists.
  for (auto& h : darkImages) imageColours_.push_back(h.Get() ? h.Get()->color : Color::White());
  auto keep = [](engine::ui::UIText* t, TextColours& into) {
    if (t) into = {t->color, t->outlineColor, t->shadowColor};
  };
  keep(darkMoveText.Get(), moveText_);
  keep(darkMoveCountText.Get(), moveCount_);
}

void TutorialController::SetHighlight(bool value) {
  if (static_cast<size_t>(cNumber) >= chapters.size()) return;
  auto* tiles = board::TileManager::GetInstance();
  if (!tiles) return;
  for (CellPos p : chapters[static_cast<size_t>(cNumber)].highlightPosition) {
    tiles->SetSpecialHighlight(value, p);
    board::GameTile* cell = tiles->GetTileOrNull(p);
    // The special highlight is set even where no tile exists; the blocks at the three depths can
    // only be reached through a tile.
    if (!cell) continue;
    for (blocks::EDepth depth : {blocks::EDepth::FLOOR, blocks::EDepth::NORMAL, blocks::EDepth::TOP})
      if (blocks::GameBlock* b = cell->GetBlockOrNULL(depth)) b->SetHighlight(value);
  }
  if (value) lit_ = chapters[static_cast<size_t>(cNumber)].highlightPosition;
  else lit_.clear();
}

void TutorialController::SetHand(bool value) {
  TutorialHand* h = hand.Get();
  if (!h) return;
  if (!value) {
    // The flags are cleared while the hand is still active, and a hand already off is left alone.
    if (h->gameObject().activeSelf()) {
      h->ClearBools();
      h->gameObject().SetActive(false);
    }
    return;
  }
  // The fingertip goes to the chapter's swap cell and slides toward the cell it swaps with.
  const bool inChapter = static_cast<size_t>(cNumber) < chapters.size();
  // Past the last chapter the stored swap is used instead, which Exit has reset to no direction.
  const CellPos swapCell = inChapter ? chapters[static_cast<size_t>(cNumber)].swapPosition : swapPosition_;
  const EDirection swapDir = inChapter ? chapters[static_cast<size_t>(cNumber)].swapDirection : swapDirection_;
  engine::Vec2 from{}, to{};
  auto* tiles = board::TileManager::GetInstance();
  engine::Camera* cam = engine::Camera::main();
  auto* parent = h->gameObject().parent() ? h->gameObject().parent()->GetComponent<engine::ui::RectTransform>() : nullptr;
  board::GameTile* cell = tiles ? tiles->GetTileOrNull(swapCell) : nullptr;
  // If the tile, the camera or the parent rectangle is missing, both points stay at zero and the
  // hand is shown all the same.
  if (cell && cam && parent) {
    const engine::Vec3 w = cell->transform().position();
    const board::CellOffset o = board::OffsetOf(swapDir);
    const engine::Vec2 size = tiles->TileSize();
    // Board rows count downward while world y grows upward, hence the minus: from world (2, 5)
    // with tiles of size 1, an offset of dx 0, dy 1 leads to (2, 4).
    const engine::Vec3 n{w.x + o.dx * size.x, w.y - o.dy * size.y, 0};
    const engine::Vec3 sw = cam->WorldToScreenPoint(w), sn = cam->WorldToScreenPoint(n);
    // The cells live in the world and the hand on the interface, so both points go through screen
    // space into the parent's local units.
    from = parent->ScreenToLocal({sw.x, sw.y});
    to = parent->ScreenToLocal({sn.x, sn.y});
  }
  h->gameObject().SetActive(true);
  h->ClearBools();
  if (const char* b = HandBool(swapDir)) h->SetBool(b, true);
  h->SetPath(from, to);
}

void TutorialController::SetTouchArea(bool value) {
  if (auto* area = touchArea.Get()) area->raycastTarget = value;
}

// These objects are hidden while the tutorial runs; EndTutorial is what brings them back.
void TutorialController::ShowDisableObjects(bool value) {
  for (auto& h : disableObjects) Show(h, value);
}

// Parents count too: a dimming switched on under an inactive parent is not shown, and a missing
// object counts as hidden.
bool TutorialController::DimShown() const {
  const engine::GameObject* d = darkBackground.Get();
  return d && d->activeInHierarchy();
}

bool TutorialController::HandShown() const {
  const TutorialHand* h = hand.Get();
  return h && h->gameObject().activeInHierarchy();
}

bool TutorialController::TextShown() const {
  const engine::GameObject* t = textbox.Get();
  return t && t->activeInHierarchy();
}

bool TutorialController::CharacterShown() const {
  const TutorialCharacter* c = character.Get();
  return c && c->gameObject().activeInHierarchy();
}

void TutorialController::FixedUpdate() {
  touchDelayTime -= engine::Time::fixedDeltaTime();
  // The touch tests ask for a delay above zero, so zero means that a touch is accepted.
  if (touchDelayTime < 0) touchDelayTime = 0;
}

void TutorialController::OnDestroy() {
  // Clears the stage's pointer so that it does not dangle, but only if it still points here;
  // another controller registered since then stays in place.
  if (auto* stage = board::StageManager::GetInstance(); stage && stage->tutorialController == this)
    stage->tutorialController = nullptr;
}

}  // namespace popups
