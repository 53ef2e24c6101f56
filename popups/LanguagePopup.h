// The choice of the interface language: sixteen switches, each with the language's own name in
// its own script, one on at a time. Switching one on applies and stores that language at once,
// so every label of every open screen changes with it.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class Toggle;
}

namespace popups {

class LanguagePopup : public scenes::PopupSetting {
 public:
  // The switches in the order of the language numbers 1 to 16, named as the device names its
  // languages.
  std::vector<engine::Handle<engine::ui::Toggle>> _language;

  static const char* DeviceName(int number);
  // The language's name as its speakers write it.
  static const char* OwnName(int number);

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  // Bound to every switch's change.
  void LanguageSave(engine::ui::Toggle& toggle);

  static engine::PrefabRef Template();

 private:
  int IndexOf(const engine::ui::Toggle& toggle) const;
};

}  // namespace popups
