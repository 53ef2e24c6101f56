// The one-line message popup: a short notice by kind (saved, loaded, failed, no network, bought,
// not enough coins...) with an OK button. After a successful cloud load it also closes the
// waiting spinner, shows every coin counter the loaded balance, applies the loaded language, and
// when closed on the world map reloads the main scene behind the black curtain so every screen
// shows the loaded progress.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "scenes/PopupSetting.h"

namespace scenes {

class TextLogPopup : public PopupSetting {
 public:
  static constexpr const char* kField = "Popup_TextLog";
  // Kinds 0..8, and 9 for a purchase the store refused (not one the player cancelled).
  static constexpr int kKinds = 10;
  static constexpr int kPurchaseFailed = 9;

  engine::Handle<engine::ui::LocalizedText> _localization;
  bool IsLoadSuccess = false;

  // The term of a message kind; null for other kinds (the template's own text stays).
  static const char* TermOf(int num);
  void SetString(int num);

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override;

  static engine::PrefabRef Template();
};

}  // namespace scenes
