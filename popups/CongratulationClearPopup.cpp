/*
 * Shows the stage-clear celebration and turns named messages into sounds and the start of the
 * ceremony. Opening sets the host's stage-clear flag and gives the board's UI a way to ask for it.
 * The StartCeremony message then starts the ceremony, and the invisible full-screen button built
 * in Template forwards taps to it.
 */
#include "popups/CongratulationClearPopup.h"

#include "board/StageManager.h"
#include "engine/core/Log.h"
#include "presentation/GameUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/SoundManager.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

// The bonus runs on the board while this popup is open, so the popup must not count as covering
// it.
CongratulationClearPopup::CongratulationClearPopup() { coversBoard = false; }

void CongratulationClearPopup::PressedBackKey() {
  // The host keeps the back key from the ceremony; one that reaches it anyway is logged, not acted on.
  engine::Log::Info("CongratulationClearPopup: the back key waits for the clear result");
}

void CongratulationClearPopup::OnPopupSetting() {
  OpenHabits();
  scenes::PopupManager* host = Host();
  // Without a host the popup still opens, but neither the flag nor the query below is set.
  if (!host) return;
  host->SetIsStageClear(true);
  // From now on the board's question whether the ceremony runs is the host's to answer.
  if (auto* stage = board::StageManager::GetInstance())
    if (presentation::GameUI* ui = stage->GetUI(); ui && !ui->stageClearShown) {
      // The callback can be called after the host is gone, so it looks the handle up on each call
      // and then answers false. A callback already installed is kept.
      engine::Handle<scenes::PopupManager> h(host);
      ui->stageClearShown = [h] {
        scenes::PopupManager* live = h.Get();
        return live && live->IsStageClear();
      };
    }
}

// A missing SoundManager only drops the sounds: their messages still count as handled, and
// StartCeremony does not depend on it. Other names go on to the base class.
bool CongratulationClearPopup::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  auto* sound = foundation::SoundManager::GetInstance();
  if (name == "OnSfxFirePlay") {
    if (sound) sound->Play(sound->ClearFirework, 0.2f);
  } else if (name == "OnBraboPlay") {
    if (sound) {
      sound->Play(sound->ClearBravo, 0.1f);
      sound->Play(sound->ClearStar, 0.2f);
    }
  } else if (name == "StartCeremony") {
    StartCeremony();
  } else {
    return PopupSetting::OnMessage(name, arg);
  }
  return true;
}

engine::PrefabRef CongratulationClearPopup::Template() {
  return engine::MakePrefab("Popup_CongratulationClear", [](GameObject& g) {
    PopupPanel::Root(g, false, kController);
    auto* popup = g.AddComponent<CongratulationClearPopup>();
    GameObject& panel = PopupPanel::Panel(g, {900, 360}, {0, 330});
    PopupPanel::Picture(panel, "FireworkLeft", "ui.particle.spark", {-380, 150}, {260, 260});
    PopupPanel::Picture(panel, "FireworkRight", "ui.particle.spark", {380, 160}, {260, 260});
    for (int i = 0; i < 3; ++i) {
      static const char* kStars[3] = {"Star0", "Star1", "Star2"};
      // The stars stand at x -150, 0 and 150, the middle one 30 higher than its neighbours.
      PopupPanel::Picture(panel, kStars[i], "ui.star.on", {-150.f + 150.f * static_cast<float>(i), i == 1 ? 110.f : 80.f},
                          {120, 120});
    }
    PopupPanel::Term(panel, "Bravo", "StageClear", {0, -60}, {820, 150}, 100);
    // The panel's own picture takes no taps, which leaves them to the skip area.
    if (auto* image = panel.GetComponent<engine::ui::UIImage>()) image->raycastTarget = false;
    // The whole screen forwards the skip tap.
    GameObject* skip = GameObject::Create("SkipArea", &g);
    engine::ui::EnsureRect(*skip).Stretch();
    // With alpha 0 the image draws nothing, yet it gives the button a surface to be tapped on.
    skip->AddComponent<engine::ui::UIImage>()->color = engine::Color{0, 0, 0, 0};
    skip->AddComponent<engine::ui::Button>()->onClick.AddListener([popup] { popup->TouchSkipScreen(); });
  });
}

}  // namespace popups
