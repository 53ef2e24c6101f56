// The waiting spinner shown while a cloud save or load runs: a turning picture over a dimmed
// screen that the back key cannot remove. It closes itself after about five seconds, whether or
// not the service answered; the service's answer usually closes it sooner.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "scenes/PopupSetting.h"

namespace scenes {

class LoadingPopup : public PopupSetting {
 public:
  static constexpr const char* kField = "Popup_Loading";
  static constexpr float kGiveUpSeconds = 5.f;
  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kStepDegrees = 45.f;

  engine::Handle<engine::ui::UIImage> LoadingImage;

  void PressedBackKey() override;
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override;

  static engine::PrefabRef Template();

 private:
  engine::Routine Spin();
};

}  // namespace scenes
