/*
 * A scene listener builds the button on its own canvas whenever the play scene becomes active. A
 * press then passes several checks before the popup host is asked to pause. Register must run
 * before that scene change, since it does not build a button for a scene already active.
 */
#include "popups/PauseButton.h"

#include "board/StageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/SoundManager.h"
#include "presentation/GameUIView.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace popups {

namespace {
// Over the stage display, under every popup.
constexpr int kCanvasOrder = 20;
// The id of the registered listener, or -1 before the first Register.
int listener = -1;
}  // namespace

void PauseButton::Register() {
  // The earlier listener is removed first; otherwise a second Register would put two buttons into
  // each play scene.
  if (listener >= 0) engine::SceneManager::RemoveListener(listener);
  listener = engine::SceneManager::OnActiveSceneChanged([](const std::string&, const std::string& scene) {
    if (scene == "GameScene") Build();
  });
}

void PauseButton::OnPress() {
  // The host is looked up at each press, and without one the press does nothing, not even a sound.
  scenes::PopupManager* host = scenes::PopupManager::instance();
  // Nothing while the ceremony runs or a popup is already up.
  if (!host || host->IsStageClear() || host->Top()) return;
  // The practice tutorial holds the stage until it ends or is skipped.
  if (auto* stage = board::StageManager::GetInstance(); stage && stage->IsTutorialActive()) return;
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->ButtonPush, 0.5f);
  host->OnGamePause();
}

void PauseButton::Build() {
  engine::GameObject* canvas = engine::GameObject::Create("PauseCanvas");
  engine::ui::EnsureRect(*canvas);
  canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = kCanvasOrder;
  engine::GameObject* g = engine::GameObject::Create("PauseButton", canvas);
  // Placed 470 left of the middle at the bottom edge, on the same height as the stage display's
  // bottom row.
  engine::ui::EnsureRect(*g).Place({0.5f, 0}, {120, 120}, {-470, presentation::GameUIView::kBottomRowY});
  g->AddComponent<engine::ui::UIImage>()->sprite = "ui.button.round";
  scenes::PopupPanel::Picture(*g, "Icon", "ui.settings", {0, 0}, {80, 80});
  auto* pause = g->AddComponent<PauseButton>();
  g->AddComponent<engine::ui::Button>()->onClick.AddListener([pause] { pause->OnPress(); });
}

}  // namespace popups
