/*
 * Shows one stage and starts it on a tap. Awake connects the Button to StageStart, which hands
 * over the stage number and then lets GameSceneStart enter the play scene, through the popup host
 * when there is one. The setters skip a part that is absent, so one class serves looks with and
 * without stars or a mission icon. Prefab builds the object and fills the handles the setters work
 * through.
 */
#include "scenes/StageButton.h"

#include <algorithm>

#include "board/StageManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "scenes/PopupManager.h"
#include "services/FirebaseManager.h"

namespace scenes {

using engine::GameObject;
namespace ui = engine::ui;

void StageButton::Awake() {
  if (auto* b = GetComponent<ui::Button>()) b->onClick.AddListener([this] { StageStart(); });
}

// On a button without stars this replaces a number given earlier, leaving the label and the
// object's name alone. The cap matters once everything is cleared: with 200 stages the number
// stays 200 instead of 201.
void StageButton::Start() {
  // The current-stage button carries no stars and always shows the player's next stage.
  if (_childStars.Get()) return;
  if (auto* player = foundation::PlayerData::GetInstance())
    _stageNum = std::min(player->PresentLevel() + 1, board::StageManager::TotalStage());
}

void StageButton::SetStageNum(int stage) {
  _stageNum = stage;
  if (auto* t = stageNumberText.Get()) t->text = std::to_string(stage);
  gameObject().SetName(ObjectName(stage));
}

void StageButton::SetMission(const std::string& sprite) {
  if (auto* m = _childMission.Get()) {
    m->sprite = sprite;
    // True when the icon is shown with an empty name or hidden with a real one, the two cases in
    // which its state has to flip.
    if (m->gameObject().activeSelf() == sprite.empty()) m->gameObject().SetActive(!sprite.empty());
  }
}

void StageButton::SetButtonSprite(const std::string& sprite) {
  if (auto* img = buttonImage.Get()) img->sprite = sprite;
}

void StageButton::SetStars(const std::string& sprite) {
  ui::UIImage* stars = _childStars.Get();
  if (!stars) return;
  if (sprite.empty()) {
    if (stars->gameObject().activeSelf()) stars->gameObject().SetActive(false);
    return;
  }
  if (stars->sprite != sprite) stars->sprite = sprite;
  if (!stars->gameObject().activeSelf()) stars->gameObject().SetActive(true);
}

// Empty for a hidden row as well as a missing one: SetStars hides the image but leaves its last
// sprite name in place, so the name alone proves nothing.
std::string StageButton::Stars() const {
  const ui::UIImage* stars = _childStars.Get();
  return stars && stars->gameObject().activeSelf() ? stars->sprite : std::string();
}

void StageButton::SetRewardBox(GameObject* box) {
  rewardBox_ = box;
  if (!box) return;
  box->transform().SetParent(&transform(), false);
  if (!box->activeSelf()) box->SetActive(true);
  engine::Vec2 size = ui::EnsureRect(gameObject()).size();
  // The offset follows the button's size: 170 by 170 gives (78, -114.75).
  ui::EnsureRect(*box).SetAnchoredPosition({size.x * 0.5f - 7, size.y * -0.675f});
  // Drawn just above the number.
  int after = 0;
  if (auto* t = stageNumberText.Get()) after = t->gameObject().transform().GetSiblingIndex() + 1;
  // Without a number text the index is 0, which puts the box behind the button's other children.
  box->transform().SetSiblingIndex(after);
}

std::array<engine::Color, 3> StageButton::GetTextColors(int num) const {
  const TextColorList& c = num == 0 ? beforeTextColorList : num == 1 ? nowTextColorList : futureTextColorList;
  return {c.MainColorText, c.TextShadowColor, c.TextOutlineColor};
}

void StageButton::SetPressable(bool on) {
  if (auto* b = GetComponent<ui::Button>()) b->SetInteractable(on);
}

// False for an object without a Button.
bool StageButton::Pressable() const {
  auto* b = GetComponent<ui::Button>();
  return b && b->interactable();
}

void StageButton::StageStart() {
  if (auto* analytics = services::FirebaseManager::GetInstance()) analytics->FirebaseLogEvent("Play_button");
  // The number must be handed over before GameSceneStart, which takes no stage and enters on the
  // one already chosen.
  if (PopupManager* host = PopupManager::instance()) host->InputStageNumber(_stageNum);
  else board::StageManager::StageNumber = _stageNum;
  GameSceneStart();
}

void StageButton::GameSceneStart() {
  if (PopupManager* host = PopupManager::instance()) {
    host->CallLoadingTutorialPop("GameScene", 0);
    return;
  }
  // A scene without a popup host still lets the player in, without the curtain.
  engine::Log::Warning("StageButton: no popup host in this scene; entering stage ", _stageNum, " without the curtain");
  engine::SceneManager::LoadScene("GameScene");
}

void StageButton::OpenInEditor(int stage) {
  // StageNumber is static, so it outlives the scene change that follows.
  board::StageManager::StageNumber = stage;
  engine::SceneManager::LoadScene("PC_EditorScene");
}

engine::PrefabRef StageButton::Prefab(const StageButtonLook& look) {
  // The look is captured by value because the builder runs at each Instantiate, when the caller's
  // own copy may be gone.
  return engine::MakePrefab("StageButton", [look](GameObject& g) {
    ui::RectTransform& r = ui::EnsureRect(g);
    // Only a default: ScrollMoveParent anchors its copies to the row's centre instead.
    r.SetAnchors({0.5f, 0}, {0.5f, 0});
    r.sizeDelta = look.size;
    auto* face = g.AddComponent<ui::UIImage>();
    face->sprite = "ui.map.node.open";
    // A locked button shows its own face; the dimmed look of a disabled control would hide it.
    g.AddComponent<ui::Button>()->colors.disabled = engine::Color::White();
    g.AddComponent<engine::Animator>("StageButton");
    // Awake looks for the Button, so the Button is added before this component.
    auto* button = g.AddComponent<StageButton>();
    button->buttonImage = face;
    button->beforeTextColorList = look.before;
    button->nowTextColorList = look.now;
    button->futureTextColorList = look.future;

    GameObject* number = GameObject::Create("Number", &g);
    ui::EnsureRect(*number).Stretch();
    auto* text = number->AddComponent<ui::UIText>();
    text->fontSize = look.fontSize;
    text->wrap = false;
    // Long numbers shrink to fit, down to half the font size: 76 may go to 38.
    text->bestFit = true;
    text->minSize = look.fontSize / 2;
    text->outline = true;
    text->outlineWidth = 4;
    text->shadow = true;
    text->shadowDistance = {0, -4};
    button->stageNumberText = text;

    // Leaving the stars out also changes behaviour: Start takes a button without _childStars for
    // the current-stage button.
    if (look.withStars) {
      GameObject* stars = GameObject::Create("Stars", &g);
      ui::EnsureRect(*stars).Place({0.5f, 0}, {look.size.x * 1.05f, look.size.x * 0.35f}, {0, -look.size.y * 0.08f});
      auto* img = stars->AddComponent<ui::UIImage>();
      // The star row lets the ray through, so a tap on it reaches the button's face.
      img->raycastTarget = false;
      button->_childStars = img;
      stars->SetActive(false);
    }
    if (look.withMission) {
      GameObject* mission = GameObject::Create("Mission", &g);
      // On a button 200 wide the icon is 80 square, at (-20, -20) from the top right corner.
      ui::EnsureRect(*mission).Place({1, 1}, {look.size.x * 0.4f, look.size.x * 0.4f}, {-look.size.x * 0.1f, -look.size.x * 0.1f});
      auto* img = mission->AddComponent<ui::UIImage>();
      img->raycastTarget = false;
      button->_childMission = img;
      mission->SetActive(false);
    }
  });
}

}  // namespace scenes
