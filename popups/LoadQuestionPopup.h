// The question before a cloud load replaces the progress on this device: confirming starts the
// load behind the waiting spinner (online), declining or the back key leaves everything as it is.
#pragma once

#include "scenes/PopupSetting.h"

namespace popups {

class LoadQuestionPopup : public scenes::PopupSetting {
 public:
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override { OpenHabits(); }
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  void OnClickLoadButton();

  static engine::PrefabRef Template();
};

}  // namespace popups
