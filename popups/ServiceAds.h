// The stage popups' ad seam filled with the services' ad facade: every request goes to
// ADManager with the one ad kind of its format.
#pragma once

#include "popups/StageAds.h"

namespace popups {

class ServiceAds : public StageAds {
 public:
  void ShowReward(std::function<void()> payout) override;
  bool RewardReady() override;
  void RequestReward() override;
  int RewardLoadFailures() override;
  void ShowInterstitial() override;
  void ShowInterstitialCycle() override;
  void ShowInterstitialCount() override;
  bool InterstitialLoaded() override;
  void ShowInterstitialWithReward() override;
  void SetInterstitialTimer(bool on) override;
  void ShowBanner() override;
  void HideBanner() override;
};

}  // namespace popups
