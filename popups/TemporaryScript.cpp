/*
 * Puts an auto-play switch into the play scene and lets a tap flip one shared flag. Register hooks
 * the change of the active scene, and the hook calls Build when GameScene comes up in a test
 * build. The state is EditorAutoModeControll::_isAutoMode, not a field of the component, so it
 * outlasts the scene: Start reads it to set the label, and OnClickAuto flips it.
 */
#include "popups/TemporaryScript.h"

#include <string>

#include "board/LogicManager.h"
#include "board/WaitUserInputLogic.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "services/BuildOptionManager.h"

namespace popups {

using editor::EditorAutoModeControll;

namespace {
// Over the stage display, under every popup.
constexpr int kCanvasOrder = 20;
// The id of the scene listener, or -1 while none is registered.
int listener = -1;
}  // namespace

void TemporaryScript::Register() {
  // Dropping the earlier listener first keeps a second Register from building two switches in one
  // scene.
  if (listener >= 0) engine::SceneManager::RemoveListener(listener);
  listener = engine::SceneManager::OnActiveSceneChanged([](const std::string&, const std::string& scene) {
    // A test build's tool: a player's build has no switch that plays the stage for them.
    if (scene == "GameScene" && services::BuildOptionManager::IsAPK()) Build();
  });
}

void TemporaryScript::Start() {
  EditorAutoModeControll::TestStageList.clear();
  if (auto* label = text.Get()) {
    label->text = "Auto ";
    // A run switched on in an earlier play of this test goes on, and says so.
    label->gameObject().SetActive(EditorAutoModeControll::_isAutoMode);
  }
}

void TemporaryScript::OnClickAuto() {
  auto* label = text.Get();
  if (EditorAutoModeControll::_isAutoMode) {
    EditorAutoModeControll::_isAutoMode = false;
    if (label) label->gameObject().SetActive(false);
    return;
  }
  EditorAutoModeControll::_isAutoMode = true;
  if (label) label->gameObject().SetActive(true);
  // A fresh idle state plays the hint at once instead of waiting for the player.
  auto* logic = board::LogicManager::GetInstance();
  // The name is null without a logic manager, so it is checked before it becomes a std::string. In
  // any state other than WAITUSERINPUT only the flag and label change, and the running logic is
  // left alone.
  const char* state = logic ? logic->GetStateName() : nullptr;
  if (state && std::string(state) == "WAITUSERINPUT") board::LogicManager::Request(new board::LogicStates::WaitUserInputLogic());
}

void TemporaryScript::Build() {
  engine::GameObject* canvas = engine::GameObject::Create("AutoSwitchCanvas");
  engine::ui::EnsureRect(*canvas);
  canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = kCanvasOrder;
  engine::GameObject* g = engine::GameObject::Create("AutoSwitch", canvas);
  engine::ui::EnsureRect(*g).Place({1, 0}, {110, 64}, {-70, 40});
  g->AddComponent<engine::ui::UIImage>()->color = engine::Color(0.1f, 0.1f, 0.15f, 0.55f);
  engine::GameObject* caption = engine::GameObject::Create("Caption", g);
  engine::ui::EnsureRect(*caption).Stretch();
  auto* captionText = caption->AddComponent<engine::ui::UIText>();
  captionText->text = "AUTO";
  captionText->fontSize = 26;
  captionText->alignment = engine::ui::TextAnchor::MiddleCenter;
  // The label is a child of the canvas, not of the button, so hiding it leaves the button in
  // place.
  engine::GameObject* labelObj = engine::GameObject::Create("Text", canvas);
  engine::ui::EnsureRect(*labelObj).Place({1, 0}, {200, 50}, {-70, 100});
  auto* label = labelObj->AddComponent<engine::ui::UIText>();
  label->fontSize = 34;
  label->color = engine::Color(1, 0.9f, 0.2f, 1);
  label->outline = true;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  auto* script = g->AddComponent<TemporaryScript>();
  // Start reads this handle, so it has to be set before Start runs.
  script->text = label;
  g->AddComponent<engine::ui::Button>()->onClick.AddListener([script] { script->OnClickAuto(); });
}

}  // namespace popups
