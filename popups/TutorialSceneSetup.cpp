/*
 * Builds the tutorial's objects in code when the play scene becomes active and hands the
 * controller to the stage. Register keeps the scene listener, and Build creates the dim layer and
 * the interface, filling the controller's handles as it goes and leaving everything switched off.
 * CollectInterface is a separate, later step, since it searches the stage's own canvas and finds
 * nothing before that exists.
 */
#include "popups/TutorialSceneSetup.h"

#include <functional>
#include <string>

#include "board/StageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "popups/TutorialCharacter.h"
#include "popups/TutorialController.h"
#include "popups/TutorialHand.h"

namespace popups {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// The listener's id, or -1 while none is registered; Register needs it to replace the old listener
// instead of adding a second.
int listener = -1;

GameObject* Box(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* g = GameObject::Create(name, parent);
  ui::EnsureRect(*g).Place(anchor, size, pos, pivot);
  return g;
}

ui::UIImage* Image(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos, const char* sprite) {
  auto* img = Box(name, parent, anchor, size, pos)->AddComponent<ui::UIImage>();
  img->sprite = sprite;
  // Pictures made here let taps through to what lies beneath. The touch area and the skip button
  // need taps, so they are built without this helper.
  img->raycastTarget = false;
  return img;
}

void Walk(GameObject& g, const std::function<void(GameObject&)>& fn) {
  fn(g);
  for (auto& child : g.children()) Walk(*child, fn);
}

}  // namespace

void TutorialSceneSetup::Register() {
  if (listener >= 0) engine::SceneManager::RemoveListener(listener);
  listener = engine::SceneManager::OnActiveSceneChanged([](const std::string&, const std::string& scene) {
    if (scene == kSceneName) Build();
  });
}

TutorialController* TutorialSceneSetup::Build() {
  auto* stage = board::StageManager::GetInstance();
  // A stage that already has its controller gets the same one back. Without a stage there is
  // nowhere to look, so each call builds a new set.
  if (stage)
    if (auto* existing = dynamic_cast<TutorialController*>(stage->tutorialController)) return existing;

  // The dim layer has no parent, so switching the interface root on or off does not affect it and
  // it has to be switched by itself.
  GameObject* dim = GameObject::Create("TutorialDim");
  auto* dimRenderer = dim->AddComponent<engine::SpriteRenderer>("tutorial.dim");
  dimRenderer->size = {40, 40};
  // Black at 0.72 leaves 28 percent of the brightness of what lies behind.
  dimRenderer->color = {0, 0, 0, 0.72f};
  dimRenderer->sortingOrder = kDimOrder;
  dim->SetActive(false);

  GameObject* root = GameObject::Create("TutorialController");
  ui::EnsureRect(*root);
  root->AddComponent<ui::Canvas>()->sortingOrder = kCanvasOrder;
  auto* controller = root->AddComponent<TutorialController>();
  controller->darkBackground = dim;

  // Taps anywhere on the dimming end a touch chapter; it lets presses through otherwise.
  GameObject* touch = GameObject::Create("TutorialTouch", root);
  ui::EnsureRect(*touch).Stretch();
  auto* touchImage = touch->AddComponent<ui::UIImage>();
  // Fully transparent, as the sprite layer does the visible dimming; this image is there only to
  // receive taps.
  touchImage->color = engine::Color::Clear();
  touchImage->raycastTarget = false;
  auto* touchButton = touch->AddComponent<ui::Button>();
  touchButton->tintTransition = false;
  // The plain pointer is enough, because the button sits under the controller's own object and
  // goes when that does.
  touchButton->onClick.AddListener([controller] { controller->OnTouchDimming(); });
  controller->touchArea = touchImage;

  auto* handImage = Image("TutorialHand", root, {0.5f, 0.5f}, {150, 150}, {0, 0}, "tutorial.hand");
  // Puts the fingertip on the hand's position, 63 and 144 units into the 150-unit picture.
  // TutorialHand scales the hand about this point, so the tip stays on the cell while the hand
  // shrinks for the press.
  handImage->rectTransform().pivot = {0.42f, 0.96f};
  controller->hand = handImage->gameObject().AddComponent<TutorialHand>();
  handImage->gameObject().SetActive(false);

  // A point without size that carries the character and the bubble, so one move takes both. At x
  // 90 the bubble spans -250 to 510 and the character -470 to -230, overlapping by 20.
  GameObject* group = Box("TutorialTextGroup", root, {0.5f, 0.5f}, {0, 0}, controller->TextBoxYTopPosition);
  controller->textboxGroup = group;
  // Smaller and raised beside its bubble: with the text down it stood over the stage's settings gear.
  auto* charImage = Image("TutorialCharacter", group, {0.5f, 0.5f}, {240, 240}, {-440, 90}, TutorialCharacter::kSprite);
  controller->character = charImage->gameObject().AddComponent<TutorialCharacter>();
  // The character and the bubble are hidden one by one, since their group stays active.
  charImage->gameObject().SetActive(false);
  auto* bubble = Image("TutorialTextBox", group, {0.5f, 0.5f}, {760, 250}, {40, 0}, "tutorial.bubble");
  bubble->type = ui::ImageType::Sliced;
  controller->textbox = &bubble->gameObject();
  // The text keeps to the bubble's plain middle, inside its rounded frame.
  auto* text = Box("Text", &bubble->gameObject(), {0.5f, 0.5f}, {620, 180}, {0, 0})->AddComponent<ui::UIText>();
  text->fontSize = 44;
  // Long explanations shrink from 44 down to 24 at the least to fit the box.
  text->bestFit = true;
  text->minSize = 24;
  text->color = engine::Color::FromRgba8(42, 52, 96);
  controller->explanationText = text;
  controller->tutoComponent = text->gameObject().AddComponent<ui::LocalizedText>();
  bubble->gameObject().SetActive(false);

  // Below the stage's top panel, which keeps to the safe area: under a notch the panel moves
  // down and the button with it, rather than over the panel's missions.
  GameObject* safe = GameObject::Create("TutorialSafeArea", root);
  ui::EnsureRect(*safe).Stretch();
  ui::SafeArea::Apply(ui::EnsureRect(*safe));
  // Anchored to the safe area's top right corner: the centre is 130 from the right edge, which
  // leaves a gap of 20 beside the 220-wide button, and its top edge is 382 below the top.
  GameObject* skip = Box("TutorialSkip", safe, {1, 1}, {220, 96}, {-130, -430});
  auto* skipImage = skip->AddComponent<ui::UIImage>();
  skipImage->sprite = "ui.button.normal";
  skipImage->type = ui::ImageType::Sliced;
  skip->AddComponent<ui::Button>()->onClick.AddListener([controller] { controller->OnClickSkip(); });
  auto* skipText = Box("Text", skip, {0.5f, 0.5f}, {200, 80}, {0, 4})->AddComponent<ui::UIText>();
  skipText->fontSize = 40;
  skipText->outline = true;
  skipText->bestFit = true;
  skipText->gameObject().AddComponent<ui::LocalizedText>()->SetTerm("TutorialSkip");
  controller->skipButton = skip;

  // Switched off only after all parts are attached and linked, so the controller is complete when
  // the root is first activated.
  root->SetActive(false);
  if (stage) stage->tutorialController = controller;
  return controller;
}

void TutorialSceneSetup::CollectInterface(TutorialController& controller) {
  GameObject* canvas = GameObject::Find("StageCanvas");
  if (!canvas) return;
  // Emptied first so that collecting again does not list the same objects twice.
  controller.darkImages.clear();
  controller.disableObjects.clear();
  // Visits the canvas and everything below it, so the images inside the boosters are collected for
  // dimming too. For hiding, the name must begin with "Booster" and the object must sit directly
  // under the canvas: hiding it takes its children along, so those need no entries of their own.
  Walk(*canvas, [&controller](GameObject& g) {
    const std::string& name = g.name();
    if (auto* image = g.GetComponent<ui::UIImage>()) controller.darkImages.emplace_back(image);
    if (name == "MovesLabel") controller.darkMoveText = g.GetComponent<ui::UIText>();
    if (name == "MoveCount") controller.darkMoveCountText = g.GetComponent<ui::UIText>();
    // The boosters would change the board behind the tutorial's back.
    if (name.rfind("Booster", 0) == 0 && g.parent() && g.parent()->name() == "StageCanvas")
      controller.disableObjects.emplace_back(&g);
  });
}

}  // namespace popups
