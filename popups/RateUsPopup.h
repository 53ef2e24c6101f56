// The store review request that the clear result opens at most once a day. Its review button
// opens the game's store page and never asks again; either way, closing it lets the result popup
// beneath it go on to the next scene.
#pragma once

#include <string>

#include "scenes/PopupSetting.h"

namespace popups {

class RateUsPopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.gleams.quarry";

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  void OnClickReview();

  static engine::PrefabRef Template();
};

}  // namespace popups
