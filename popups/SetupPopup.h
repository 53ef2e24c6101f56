// The settings of the world map: music, sound effects and vibration that switch at once and are
// stored, sign-in and sign-out of the game service and its achievements, cloud save and cloud
// load (behind the waiting spinner and the load question), the language, the tutorial list, the
// privacy-policy and terms pages, the support mail and the version.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class Toggle;
class UIText;
}  // namespace engine::ui

namespace popups {

class SetupPopup : public scenes::PopupSetting {
 public:
  engine::Handle<engine::ui::Toggle> _soundBGM, _soundSFX;
  engine::Handle<engine::GameObject> LoginButton, LogoutButton;
  engine::Handle<engine::ui::UIText> versionText;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  void Update() override;
  bool WantsUpdate() const override { return true; }

  // Bound to both sound toggles' change.
  void ChangeToggle(engine::ui::Toggle& toggle);
  void OnClickSave();
  void OnClickLoad();
  void OnClickLogin();
  void OnClickLogout();
  void OpenAchievement();
  void OnClickPrivacyPoilicy();
  void OnClickTermsOfService();
  void OnClickServiceCenter();
  // The terms consent, to read again or give.
  void OnClickConsent();
  void OnClickLanguage();
  void OnClickTutorial();

  // "v" and the app's version from the build settings.
  static std::string VersionLabel();
  static engine::PrefabRef Template(const char* field);

 private:
  void ShowSignedIn(bool signedIn);
};

}  // namespace popups
