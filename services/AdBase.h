// The one abstract ad interface between the ad facade and the ad network. Every operation and
// every network event is a virtual operation whose default only writes its diagnostic line to
// the log; the provider (MaxContainer) overrides the ones that touch the network and calls these
// defaults first.
#pragma once

#include <functional>
#include <string>

#include "services/AdKinds.h"

namespace services {

class AdBase {
 public:
  using Action = std::function<void()>;
  virtual ~AdBase() = default;

  virtual void Init() = 0;
  virtual void ShowAdIfReady() = 0;
  virtual void RequestBannerAd(EBannerKind kind);
  virtual void RequestInterstitialAd(EInterstitialKind kind);
  virtual void RequestRewardAd(ERewardedKind kind);
  virtual void ShowBannerAd(EBannerKind kind);
  virtual void HideBannerAd(EBannerKind kind);
  virtual void ShowInterstitialAd(EInterstitialKind kind);
  virtual void ShowRewardAd(ERewardedKind kind, Action reward);
  virtual void BannerOnAdLoaded(EBannerKind kind);
  virtual void InterstitialOnAdLoaded(EInterstitialKind kind);
  virtual void RewardOnAdLoaded(ERewardedKind kind);
  virtual void BannerOnAdLoadFail(EBannerKind kind, const std::string& msg);
  virtual void InterstitialOnAdLoadFail(EInterstitialKind kind, const std::string& msg);
  virtual void RewardOnAdLoadFail(ERewardedKind kind, const std::string& msg);
  // Log, then ask for the next ad of the kind.
  virtual void InterstitialOnAdClose(EInterstitialKind kind);
  virtual void RewardOnAdClose(ERewardedKind kind);
  virtual bool IsInterstitialAdLoaded(EInterstitialKind kind) = 0;
  virtual bool IsRewardAdLoaded(ERewardedKind kind) = 0;
  // How many loads of the kind have failed so far (a waiting caller sees a new failure).
  virtual int RewardAdLoadFailures(ERewardedKind kind) const = 0;
  virtual void SuccessShowBannerAd(EBannerKind kind);
  virtual void SuccessHideBannerAd(EBannerKind kind);
  virtual void SuccessShowInterstitialAd(EInterstitialKind kind);
  virtual void SuccessShowRewardAd(ERewardedKind kind);
  virtual void FailShowBannerAd(EBannerKind kind, const std::string& reason);
  virtual void FailHideBannerAd(EBannerKind kind, const std::string& reason);
  virtual void FailShowInterstitialAd(EInterstitialKind kind, const std::string& reason);
  virtual void FailShowRewardAd(ERewardedKind kind, const std::string& reason);

  static constexpr const char* kNotInList = "해당 광고 종류가 리스트에 추가되지 않음.";
  static constexpr const char* kNotLoaded = "광고가 로드되지 않음.";

 protected:
  template <class K> static void Note(K kind, const char* suffix, const std::string& extra = "");
};

}  // namespace services
