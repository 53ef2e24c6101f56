/*
 * Builds the settings popup and connects its controls to the services behind them. Opening fills
 * the switches and the sign-in buttons from the stored player data, then Update keeps the sign-in
 * buttons in step with the live state. Sound changes go through ChangeToggle to SoundSwitches,
 * cloud and account presses go to the game services, and the page, language and tutorial buttons
 * are passed to the popup host.
 */
#include "popups/SetupPopup.h"

#include "engine/core/Device.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "popups/SoundSwitches.h"
#include "popups/VibrationButton.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "services/GpgsManager.h"
#include "services/GpgsSaveManager.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;
namespace ui = engine::ui;

namespace {

constexpr const char* kSaveSlot = "SaveData";
constexpr int kNoNetwork = 5;
constexpr int kFailedLoad = 3;

GameObject& SwitchBox(GameObject& panel, const char* name, const char* term, float x) {
  GameObject* g = GameObject::Create(name, &panel);
  ui::EnsureRect(*g).Place({0.5f, 0.5f}, {250, 240}, {x, 400});
  g->AddComponent<ui::UIImage>()->sprite = "ui.button.round";
  PopupPanel::Term(*g, "Label", term, {0, -85}, {240, 60}, 40);
  return *g;
}

ui::Toggle& SoundToggle(GameObject& panel, const char* name, const char* term, float x) {
  GameObject& g = SwitchBox(panel, name, term, x);
  auto* toggle = g.AddComponent<ui::Toggle>();
  toggle->graphic = &PopupPanel::Picture(g, "Check", "ui.check", {0, 25}, {120, 120});
  // Set on without notifying; OnPopupSetting puts the stored value in its place when there is
  // player data.
  toggle->SetIsOnWithoutNotify(true);
  return *toggle;
}

}  // namespace

// A Version of "1.2" gives "v1.2". A missing or unreadable file, or a Version written as a number,
// gives a bare "v" and a warning. The object test has to come first, since the key can be looked
// up only in an object.
std::string SetupPopup::VersionLabel() {
  auto text = engine::Resources::LoadText("build_config.json");
  engine::Json data = text ? engine::ParseJson(*text) : engine::Json();
  if (data.is_object() && data.contains("Version") && data["Version"].is_string())
    return "v" + data["Version"].get<std::string>();
  engine::Log::Warning("build_config.json: \"Version\" is missing or not a text; the settings show no version");
  return "v";
}

void SetupPopup::OnPopupSetting() {
  if (auto* player = foundation::PlayerData::GetInstance()) {
    // Set without notifying, because a normal change would run the listeners from Template,
    // playing the button sound and switching the music just for opening the popup.
    if (auto* t = _soundBGM.Get()) t->SetIsOnWithoutNotify(player->IsPlayBGM());
    if (auto* t = _soundSFX.Get()) t->SetIsOnWithoutNotify(player->IsPlaySFX());
    ShowSignedIn(player->IsGpgsLogin());
  }
  OpenHabits();
  if (auto* label = versionText.Get()) label->text = VersionLabel();
}

void SetupPopup::Update() {
  // From the first frame on the live sign-in state replaces the stored wish.
  auto* gpgs = services::GpgsManager::GetInstance();
  // Reading the state each frame is what swaps the two buttons after a sign-in or sign-out, since
  // OnClickLogin passes no callback. Without the service the stored state stays on show.
  if (foundation::PlayerData::GetInstance() && gpgs) ShowSignedIn(gpgs->IsAuthenticated());
}

// The two buttons share one position, so exactly one of them may be active at a time.
void SetupPopup::ShowSignedIn(bool signedIn) {
  if (GameObject* g = LogoutButton.Get()) g->SetActive(signedIn);
  if (GameObject* g = LoginButton.Get()) g->SetActive(!signedIn);
}

void SetupPopup::OffPopupSetting() {
  if (IsClosing()) return;
  CloseHabits();
}

// The toggle is recognised by its address, so one that is neither of the two stored handles
// changes nothing.
void SetupPopup::ChangeToggle(engine::ui::Toggle& toggle) {
  if (&toggle == _soundBGM.Get()) SoundSwitches::Music(toggle.isOn());
  else if (&toggle == _soundSFX.Get()) SoundSwitches::Effects(toggle.isOn());
}

void SetupPopup::OnClickSave() {
  scenes::PopupManager* host = Host();
  if (!host) return;
  // The network is tested before the spinner opens, so an offline press shows only the text
  // message and starts no save.
  if (!engine::Device::NetworkReachable()) {
    host->CallTextLog(kNoNetwork);
    return;
  }
  host->CallLoadingPop();
  if (auto* saver = services::GpgsSaveManager::GetInstance()) saver->SaveToCloud(kSaveSlot);
}

void SetupPopup::OnClickLoad() {
  scenes::PopupManager* host = Host();
  if (!host) return;
  if (!engine::Device::NetworkReachable()) {
    host->CallTextLog(kNoNetwork);
    return;
  }
  auto* gpgs = services::GpgsManager::GetInstance();
  // Loading is not started here: a signed-in player with a saved-game client gets the question
  // first, and every other case ends in the failure message.
  if (gpgs && gpgs->IsAuthenticated() && gpgs->HasSavedGameClient()) host->OnClickLoadQuestion();
  else host->CallTextLog(kFailedLoad);
}

void SetupPopup::OnClickLogin() {
  if (auto* gpgs = services::GpgsManager::GetInstance()) gpgs->LoginGPGS(nullptr);
}

void SetupPopup::OnClickLogout() {
  if (auto* gpgs = services::GpgsManager::GetInstance()) gpgs->LogoutGPGS();
}

void SetupPopup::OpenAchievement() {
  if (auto* gpgs = services::GpgsManager::GetInstance()) gpgs->ShowAchievementUI();
}

// This and the handlers below only forward to the host and do nothing when the popup has none.
void SetupPopup::OnClickPrivacyPoilicy() {
  if (scenes::PopupManager* host = Host()) host->OnClickPrivacyPolicyURL();
}
void SetupPopup::OnClickTermsOfService() {
  if (scenes::PopupManager* host = Host()) host->OnClickTermsOfServiceURL();
}
void SetupPopup::OnClickServiceCenter() {
  if (scenes::PopupManager* host = Host()) host->OnClickServiceCenter();
}
void SetupPopup::OnClickConsent() {
  if (scenes::PopupManager* host = Host()) host->OnClickTermsOfService();
}
void SetupPopup::OnClickLanguage() {
  if (scenes::PopupManager* host = Host()) host->OnClickLanguage();
}
void SetupPopup::OnClickTutorial() {
  if (scenes::PopupManager* host = Host()) host->OnClickTutorial();
}

engine::PrefabRef SetupPopup::Template(const char* field) {
  return engine::MakePrefab(field, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<SetupPopup>();
    GameObject& panel = PopupPanel::Panel(g, {940, 1440});
    PopupPanel::Term(panel, "Title", "Settings", {0, 610}, {700, 110}, 76);
    ui::Toggle& music = SoundToggle(panel, "MusicToggle", "Music", -290);
    ui::Toggle& effects = SoundToggle(panel, "SoundToggle", "Sound", 0);
    popup->_soundBGM = &music;
    popup->_soundSFX = &effects;
    // The listener copies the pointer t, because the loop variable is gone by the time a switch is
    // pressed; the toggle itself lives on in the panel.
    for (ui::Toggle* t : {&music, &effects})
      t->onValueChanged.AddListener([popup, t](bool) {
        popup->OnButtonClick();
        popup->ChangeToggle(*t);
      });
    GameObject& vib = SwitchBox(panel, "VibrationButton", "Vibration", 290);
    auto* vibration = vib.AddComponent<VibrationButton>();
    vibration->img_Main = &PopupPanel::Picture(vib, "Mark", "ui.check", {0, 25}, {120, 120});
    vibration->btn_Main = vib.AddComponent<ui::Button>();
    // Adds only the click sound. Vibration has its own component and does not pass through
    // ChangeToggle.
    vibration->btn_Main.Get()->onClick.AddListener([popup] { popup->OnButtonClick(); });

    struct Row {
      const char* name;
      const char* term;
      engine::Vec2 at;
      void (SetupPopup::*act)();
    };
    // Sign-in and sign-out share {-220, 30} on purpose, as ShowSignedIn hides one of them. The
    // other rows are 140 apart with buttons 120 high, which leaves gaps of 20.
    const Row rows[] = {{"SaveButton", "CloudSave", {-220, 170}, &SetupPopup::OnClickSave},
                        {"LoadButton", "CloudLoad", {220, 170}, &SetupPopup::OnClickLoad},
                        {"LoginButton", "SignIn", {-220, 30}, &SetupPopup::OnClickLogin},
                        {"LogoutButton", "SignOut", {-220, 30}, &SetupPopup::OnClickLogout},
                        {"AchievementButton", "Achievements", {220, 30}, &SetupPopup::OpenAchievement},
                        {"LanguageButton", "Language", {-220, -110}, &SetupPopup::OnClickLanguage},
                        {"TutorialButton", "HowToPlay", {220, -110}, &SetupPopup::OnClickTutorial},
                        {"PrivacyButton", "PrivacyPolicy", {-220, -250}, &SetupPopup::OnClickPrivacyPoilicy},
                        {"TermsButton", "TermsOfService", {220, -250}, &SetupPopup::OnClickTermsOfService},
                        {"SupportButton", "Support", {-220, -390}, &SetupPopup::OnClickServiceCenter},
                        {"ConsentButton", "TermsConsent", {220, -390}, &SetupPopup::OnClickConsent}};
    for (const Row& r : rows) {
      ui::Button& b = PopupPanel::Button(panel, r.name, r.term, r.at, {410, 120});
      // The member pointer is copied out of the row, since the table is local to this function and
      // the press comes long after it returns.
      b.onClick.AddListener([popup, act = r.act] {
        popup->OnButtonClick();
        (popup->*act)();
      });
      // These names must match the table above: a button renamed only there would leave its handle
      // empty, and ShowSignedIn could no longer hide it. The std::string makes this compare the
      // text and not the pointers.
      if (std::string(r.name) == "LoginButton") popup->LoginButton = &b.gameObject();
      if (std::string(r.name) == "LogoutButton") popup->LogoutButton = &b.gameObject();
    }
    // The bare "v" stands only until OnPopupSetting writes the full label through this handle.
    popup->versionText = &PopupPanel::Label(panel, "Version", "v", {0, -530}, {400, 70}, 40);
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
  });
}

}  // namespace popups
