/*
 * Asks whether to quit and wires three buttons to quitting, staying and the other games. Each
 * handler plays the click sound first and then acts; staying and the other games both close the
 * popup through OffPopupSetting.
 */
#include "popups/GameExitPopup.h"

#include "engine/core/Device.h"
#include "engine/ui/Button.h"
#include "popups/StageAds.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "services/NativeAdController.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

// Hiding the banner here and not in OffPopupSetting also covers a popup that is disabled without
// being closed first. The base class still needs its own OnDisable call.
void GameExitPopup::OnDisable() {
  if (StageAds* ads = StageAds::Current()) ads->HideBanner();
  PopupSetting::OnDisable();
}

void GameExitPopup::OnClickGameExit() { engine::Device::Quit(); }

void GameExitPopup::OnClickMoreGame() {
  // Without a host the button merely closes the popup.
  if (scenes::PopupManager* host = Host()) host->OnClickMoreGame();
  OffPopupSetting();
}

engine::PrefabRef GameExitPopup::Template() {
  return engine::MakePrefab("Pop_GameExit", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<GameExitPopup>();
    // The panel sits 200 above the middle, which leaves room for the native ad below it.
    GameObject& panel = PopupPanel::Panel(g, {860, 640}, {0, 200});
    PopupPanel::Term(panel, "Title", "ExitQuestion", {0, 180}, {760, 120}, 60);
    PopupPanel::Button(panel, "ExitButton", "Exit", {-200, -40}, {340, 130}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OnClickGameExit();
    });
    PopupPanel::Button(panel, "StayButton", "Close", {200, -40}, {340, 130}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
    PopupPanel::Button(panel, "MoreGameButton", "MoreGames", {0, -200}, {520, 120}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OnClickMoreGame();
    });
    services::NativeAdController::Build(panel, services::EUnifiedNativeKind::EXIT, {860, 380}, {0, -540});
  });
}

}  // namespace popups
