/*
 * Holds back the player's hand on the board and the interstitial timer while the pause menu is
 * open, and offers sound switches, a retry and the way to the map. OffPopupSetting gives the hand
 * back as closing begins, while the timer is switched on again only in OnDisable. Retry and map do
 * not close the popup: they ask for an ad and have the host load a scene.
 */
#include "popups/GamePausePopup.h"

#include "board/StageManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "popups/SoundSwitches.h"
#include "popups/StageAds.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

namespace {

engine::ui::Toggle& SoundToggle(GameObject& panel, const char* name, const char* term, float x) {
  GameObject* g = GameObject::Create(name, &panel);
  engine::ui::EnsureRect(*g).Place({0.5f, 0.5f}, {300, 260}, {x, 150});
  auto* box = g->AddComponent<engine::ui::UIImage>();
  box->sprite = "ui.button.round";
  auto* toggle = g->AddComponent<engine::ui::Toggle>();
  toggle->graphic = &PopupPanel::Picture(*g, "Check", "ui.check", {0, 20}, {120, 120});
  PopupPanel::Term(*g, "Label", term, {0, -90}, {280, 60}, 40);
  // Both toggles start on, which OnPopupSetting relies on, since it only ever switches them off.
  toggle->SetIsOnWithoutNotify(true);
  return *toggle;
}

}  // namespace

void GamePausePopup::OnPopupSetting() {
  if (StageAds* ads = StageAds::Current()) ads->SetInterstitialTimer(false);
  if (auto* stage = board::StageManager::GetInstance()) stage->SetHandStatusExternal(false);
  OpenHabits();
  // The template has both on; only what the player switched off is shown off.
  if (auto* player = foundation::PlayerData::GetInstance()) {
    // Set without notifying, because the listener would otherwise play the click sound and run
    // ChangeToggle though the player pressed nothing.
    if (auto* t = _soundBGM.Get(); t && !player->IsPlayBGM()) t->SetIsOnWithoutNotify(false);
    if (auto* t = _soundSFX.Get(); t && !player->IsPlaySFX()) t->SetIsOnWithoutNotify(false);
  }
}

void GamePausePopup::OffPopupSetting() {
  // A second press during closing must not hand control back to the board again or restart the
  // close.
  if (IsClosing()) return;
  if (auto* stage = board::StageManager::GetInstance()) stage->SetHandStatusExternal(true);
  CloseHabits();
}

// Retry and map never call OffPopupSetting, so the timer is switched back on here, where those
// exits pass as well.
void GamePausePopup::OnDisable() {
  if (StageAds* ads = StageAds::Current()) ads->SetInterstitialTimer(true);
  PopupSetting::OnDisable();
}

// Toggles are told apart by address, so one listener body serves both; a toggle that is neither is
// ignored.
void GamePausePopup::ChangeToggle(engine::ui::Toggle& toggle) {
  if (&toggle == _soundBGM.Get()) SoundSwitches::Music(toggle.isOn());
  else if (&toggle == _soundSFX.Get()) SoundSwitches::Effects(toggle.isOn());
}

void GamePausePopup::OnClickGoMain() {
  if (leaving_) return;
  scenes::PopupManager* host = Host();
  if (!host) return;
  // Set only once a host is found, so a press without one leaves the buttons usable. Retry shares
  // the flag: after either choice, further presses of both do nothing, and no second ad or scene
  // load is requested.
  leaving_ = true;
  if (StageAds* ads = StageAds::Current()) ads->ShowInterstitialCycle();
  host->CallLoadingTutorialPop("MainScene", 100);
}

void GamePausePopup::OnClickRePlay() {
  if (leaving_) return;
  scenes::PopupManager* host = Host();
  if (!host) return;
  leaving_ = true;
  // The ad is requested before the scene load, as in OnClickGoMain, but through ShowInterstitial
  // and not the cycle call.
  if (StageAds* ads = StageAds::Current()) ads->ShowInterstitial();
  host->CallLoadingTutorialPop("GameScene", 0);
}

engine::PrefabRef GamePausePopup::Template() {
  return engine::MakePrefab("Popup_GamePause", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<GamePausePopup>();
    GameObject& panel = PopupPanel::Panel(g, {860, 900});
    PopupPanel::Term(panel, "Title", "Pause", {0, 342}, {700, 110}, 76);
    engine::ui::Toggle& music = SoundToggle(panel, "MusicToggle", "Music", -170);
    engine::ui::Toggle& effects = SoundToggle(panel, "SoundToggle", "Sound", 170);
    popup->_soundBGM = &music;
    popup->_soundSFX = &effects;
    // Each listener copies the pointer t, so it still knows its own toggle after the loop has
    // ended.
    for (engine::ui::Toggle* t : {&music, &effects})
      t->onValueChanged.AddListener([popup, t](bool) {
        // The click sound is requested before ChangeToggle, so it still falls under the old sound
        // setting.
        popup->OnButtonClick();
        popup->ChangeToggle(*t);
      });
    PopupPanel::Button(panel, "PauseRePlayButton", "Retry", {0, -130}, {520, 130}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OnClickRePlay();
    });
    PopupPanel::Button(panel, "PauseGoMainButton", "WorldMap", {0, -290}, {520, 130}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OnClickGoMain();
    });
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
  });
}

}  // namespace popups
