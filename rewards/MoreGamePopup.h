// The more-games popup: the maker's other title with a link to its store page. No button of
// the game opens it; the popup host opens it by its field.
#pragma once

#include "scenes/PopupSetting.h"

namespace rewards {

class MoreGamePopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Popup_MoreGame";
  static constexpr const char* kSiblingStorePage = "https://play.google.com/store/apps/details?id=com.gleams.crestwell";

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override { OpenHabits(); }
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  void OnClickCrestwell();

  static engine::PrefabRef Template();
};

}  // namespace rewards
