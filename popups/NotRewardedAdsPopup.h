// The rewarded-ad wait popup. A rewarded-ad button pressed while no ad is ready opens it: it
// shows that an ad is loading, asks the network for one and, as soon as one is ready, closes and
// plays it for the button. When the network answers that none can be had (no fill, the ad
// service not started, no ad key) or none comes within a few seconds, it says so with its close
// button. Its cancel button gives up the wait; the back key closes it only once it has failed.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class UIText;
}

namespace popups {

class RewardAdsButton;

class NotRewardedAdsPopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Popup_NotRewardedAds";
  // How long an ad may take to load before the wait is given up.
  static constexpr float kWaitSeconds = 8.f;
  // The loading state shows at least this long, even when the network says "none" at once.
  static constexpr float kShowLoadingSeconds = 0.6f;

  bool isLoaded = false;  // the ad failed to load: the popup may be closed
  engine::Handle<engine::ui::UIText> localize_0, localize_1;
  engine::Handle<engine::GameObject> CloseButton, CancelButton;
  engine::Handle<RewardAdsButton> requestAdsButton;

  void SetRequestAdsButton(RewardAdsButton* button);
  void LoadFail();
  void CancelShowReward();

  void Start() override;
  void Update() override;
  bool WantsUpdate() const override { return true; }
  void PressedBackKey() override;
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  static engine::PrefabRef Template();

 private:
  bool asked_ = false;
  bool closed_ = false;
  int failuresBefore_ = 0;
  float waited_ = 0;
};

}  // namespace popups
