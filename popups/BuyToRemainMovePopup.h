// The offer to continue a stage whose moves ran out: five more moves for 1000 coins, for a
// rewarded ad, or after an interstitial (offered while one is ready). The third offer of a play
// has its own layout; a native-ad panel sits below both. One offer grants one continue however
// often its buttons are pressed while it closes; declining it (close or back key) opens the fail
// result at once. The stage goes on when the closing clip has ended.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "popups/ContinueOffer.h"
#include "scenes/ContinueOfferTaker.h"
#include "scenes/PopupSetting.h"

namespace popups {

class BuyToRemainMovePopup : public scenes::PopupSetting, public scenes::ContinueOfferTaker {
 public:
  // [0] the first and second offer, [1] the third.
  std::array<engine::Handle<engine::GameObject>, 2> continueObjs{};

  const ContinueOffer& Offer() const { return offer_; }

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void OnDisable() override;
  void Update() override;
  bool WantsUpdate() const override { return true; }

  void WhatCountToContinue(int Count);
  void GrantContinueByAd() override;
  void OnClickContinueStage();
  void ShowRewardAD();
  void ShowAd();
  void OnClickShopButton();
  // The end of the closing clip: a granted continue goes on with the stage.
  void ContinueCheck();

  static engine::PrefabRef Template();

 private:
  void ShowInterstitialChoice();

  // The in-play auto test's end of a failed play: its event, the counter, the next play.
  void EndAutoPlay();

  ContinueOffer offer_;
  bool closed_ = false;
  bool checked_ = false;
};

}  // namespace popups
