// The ad provider: AdBase over the ad network. One slot per format holds its ad unit id and
// whether an ad of it is ready; the network is started with the SDK key from the settings, and
// once it reports that it has started every format is asked for its first ad and the native ads
// start. Impressions report their revenue, and a full-screen ad marks the coming return to the
// game so that it shows no app-open ad.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "services/AdBase.h"
#include "services/AdNetwork.h"

namespace services {

struct AdUnits {
  std::string banner, interstitial, rewarded, appOpen;
};

class MaxContainer : public AdBase {
 public:
  // onSdkReady: started after the first requests, once the network has started (native ads).
  MaxContainer(AdNetwork& network, AdUnits units, std::string sdkKey, std::function<void()> onSdkReady);

  // Set by full-screen ads and purchases; read and cleared by the return-from-background rule.
  static inline bool isBackFromAds = false;
  static inline std::string AppOpenAdUnitId;

  void Init() override;
  void ShowAdIfReady() override;
  void RequestBannerAd(EBannerKind kind) override;
  void RequestInterstitialAd(EInterstitialKind kind) override;
  void RequestRewardAd(ERewardedKind kind) override;
  void ShowBannerAd(EBannerKind kind) override;
  void HideBannerAd(EBannerKind kind) override;
  void ShowInterstitialAd(EInterstitialKind kind) override;
  void ShowRewardAd(ERewardedKind kind, Action reward) override;
  bool IsInterstitialAdLoaded(EInterstitialKind kind) override;
  bool IsRewardAdLoaded(ERewardedKind kind) override;
  int RewardAdLoadFailures(ERewardedKind kind) const override;

  bool HasPendingReward() const { return static_cast<bool>(reward_); }

 private:
  struct Slot {
    std::string AdKey;
    bool IsLoad = false;
  };
  void OnSdkInitialized();
  void OnLoaded(AdFormat format);
  void OnLoadFailed(AdFormat format, const std::string& error);
  void OnHidden(AdFormat format);
  void OnClicked(AdFormat format);
  void OnDisplayed(AdFormat format);
  void OnRevenue(AdFormat format, const AdRevenue& revenue);
  void OnReward();

  AdNetwork& network_;
  AdUnits units_;
  std::string sdkKey_;
  std::function<void()> onSdkReady_;
  std::map<EBannerKind, Slot> bannerAdList;
  std::map<EInterstitialKind, Slot> interstitialAdList;
  std::map<ERewardedKind, Slot> rewardAdList;
  Action reward_;
  int rewardLoadFailures_ = 0;
};

}  // namespace services
