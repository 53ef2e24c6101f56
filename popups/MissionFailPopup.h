// The result of a lost stage: which missions were left (a check mark on those done), coins for a
// rewarded ad, the shop, and the way out to the world map or a replay. On the day's first failure
// (and the fifth, ninth...) the limited offer comes in front of leaving. While it shows, the
// banner is up, the music is paused and the interstitial timer stands still.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "popups/ICoroutineAnimationController.h"
#include "scenes/PopupSetting.h"

namespace popups {

class MissionFailPopup : public scenes::PopupSetting, public ICoroutineAnimationController {
 public:
  static constexpr int RewardCoinValue = 100;

  engine::Handle<engine::GameObject> ADS;

  bool LimitedOfferDue() const { return limitedPopup; }

  bool IsNext() const override { return isNext_; }
  void SetIsNext(bool value) override { isNext_ = value; }

  void PressedBackKey() override { OnClickGoMain(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  void OnDisable() override;

  void OnClickGoMain();
  void OnClickRePlay();
  void OnClickShopButton();
  void ShowAd();

  static engine::PrefabRef Template();

 private:
  void Leave(const std::string& scene, int picture);

  bool limitedPopup = false;
  bool isNext_ = false;
  bool leaving_ = false;
  bool adPaid_ = false;
  bool closed_ = false;
};

}  // namespace popups
