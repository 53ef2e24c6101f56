// The ad facade as the stage popups use it: a rewarded ad whose payout runs an action, the paced
// interstitials, the banner and the interstitial timer. The popups reach ads only through this
// seam; the services fill it with their facade. Without one, every ad button of a stage does
// nothing, as a device without an ad service behaves.
#pragma once

#include <functional>

namespace popups {

class StageAds {
 public:
  virtual ~StageAds() = default;
  // The action holds the whole grant and runs only on payout, on the main thread.
  virtual void ShowReward(std::function<void()> payout) = 0;
  // A rewarded ad is loaded and would show now.
  virtual bool RewardReady() = 0;
  // Asks the network for a rewarded ad; each answer that brings none adds to RewardLoadFailures.
  virtual void RequestReward() = 0;
  virtual int RewardLoadFailures() = 0;
  // Shown when one is loaded and the stage rules of the facade allow it.
  virtual void ShowInterstitial() = 0;
  // Paced by play time.
  virtual void ShowInterstitialCycle() = 0;
  // Paced by cleared stages.
  virtual void ShowInterstitialCount() = 0;
  virtual bool InterstitialLoaded() = 0;
  // An interstitial that the continue offer grants a continue for as it starts.
  virtual void ShowInterstitialWithReward() = 0;
  virtual void SetInterstitialTimer(bool on) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;

  // The facade of the running game; null when there is none.
  static StageAds* Current();
  static void Use(StageAds* ads);
};

}  // namespace popups
