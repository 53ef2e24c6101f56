// The reward-item gift: three of each booster, added as the popup is made, shown with their
// pictures and taken away by its close button or the back key. No table field names it: a scene
// that holds one opens it under its popup host.
#pragma once

#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace scenes {
class PopupManager;
}

namespace rewards {

class RewardItemPop : public scenes::PopupSetting {
 public:
  static constexpr const char* kName = "Popup_RewardItem";
  static constexpr int kEach = 3;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  static engine::PrefabRef Template();
  static RewardItemPop* Open(scenes::PopupManager& host);

 private:
  bool granted_ = false;
};

}  // namespace rewards
