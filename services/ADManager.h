// The one door through which the game asks for ads. It owns the ad provider, decides when a
// full-screen interstitial may interrupt the player (counted presses of the next-stage button
// on the early stages, two minutes of unpaused play time beyond them), passes rewarded-ad
// requests through with the caller's reward action, and shows and hides the bottom banner. A
// player who bought ad removal gets no banner and no paced interstitial; the continue offer's
// interstitial and rewarded ads stay.
#pragma once

#include <memory>

#include "engine/core/DateTime.h"
#include "foundation/Singleton.h"
#include "services/AdBase.h"

namespace services {

class ADManager : public Singleton<ADManager> {
 public:
  ~ADManager() override;
  // The provider, handed in when the services object is made.
  void SetProvider(std::unique_ptr<AdBase> provider) { adBase = std::move(provider); }
  AdBase* provider() { return adBase.get(); }

  void Start() override;
  void Update() override;

  void SetInterstitialTimer(bool isOn);
  void ShowInterstitial();
  void ShowInterstitial_Cycle();
  void ShowInterstitial_Cnt();
  // The clear popup's next-stage button: one more press counted, then the rule of the stage.
  void OnNextStageButton();
  void ShowInterstitialWithReward(EInterstitialKind kind);
  // The action runs once, when the network pays the reward; never when no ad was ready.
  void ShowReward(ERewardedKind kind, AdBase::Action reward);
  void ShowBanner(EBannerKind kind);
  void HideBanner(EBannerKind kind);
  bool IsinterstitialAdLoad(EInterstitialKind kind);
  bool IsRewardAdLoad(ERewardedKind kind);
  // Asks for the next rewarded ad of the kind; RewardLoadFailures counts the loads that failed.
  void RequestReward(ERewardedKind kind);
  int RewardLoadFailures(ERewardedKind kind);
  bool IsAdsFree() const;
  void ShowAppOpenAd();

  bool isInterstitialTimer() const { return isInterstitialTimer_; }
  double interstitialTimer() const { return interstitialTimer_; }

  static constexpr double interstitialCycle = 120.0;
  static constexpr int interstitialStage = 15;

 private:
  std::unique_ptr<AdBase> adBase;
  bool isInterstitialTimer_ = false;
  engine::DateTime timer_ = engine::Clock::Now();
  int64_t lastUtcSecond_ = engine::Clock::UtcSeconds();
  double interstitialTimer_ = 0;
  int sceneListener_ = 0;
};

}  // namespace services
