/*
 * Runs banner, interstitial, rewarded and app-open ads over an AdNetwork, with one slot for each
 * of the first three. Init fills the slots, connects the callbacks and starts the network; the
 * slots get their first loads when the SDK reports ready. Loading and showing meet in a slot's
 * IsLoad: a finished load raises it, showing an interstitial or rewarded ad lowers it, and a show
 * that finds it down fails and requests a load. App-open ads have no slot, so the network is asked
 * whether one is ready. A reward action waits in reward_ from the show until the network reports
 * the reward.
 */
#include "services/MaxContainer.h"

#include "engine/core/Log.h"
#include "services/FirebaseManager.h"

namespace services {

MaxContainer::MaxContainer(AdNetwork& network, AdUnits units, std::string sdkKey, std::function<void()> onSdkReady)
    : network_(network), units_(std::move(units)), sdkKey_(std::move(sdkKey)), onSdkReady_(std::move(onSdkReady)) {
  AppOpenAdUnitId = units_.appOpen;
}

void MaxContainer::Init() {
  isBackFromAds = false;
  // The slots come before Initialize because the Request methods look their ad keys up here; if
  // the SDK reported ready with no slots, nothing would be loaded for them.
  bannerAdList[EBannerKind::BANNER] = {units_.banner};
  interstitialAdList[EInterstitialKind::INTERSTITIAL] = {units_.interstitial};
  rewardAdList[ERewardedKind::REWARD] = {units_.rewarded};
  AdCallbacks cb;
  // The callbacks hold a plain pointer to this object, so it has to live for as long as the
  // network may call them.
  cb.onSdkInitialized = [this] { OnSdkInitialized(); };
  // One kind per format: each handler stands for the one slot of its format.
  cb.onLoaded = [this](AdFormat f, const std::string&) { OnLoaded(f); };
  cb.onLoadFailed = [this](AdFormat f, const std::string&, const std::string& e) { OnLoadFailed(f, e); };
  cb.onHidden = [this](AdFormat f, const std::string&) { OnHidden(f); };
  cb.onClicked = [this](AdFormat f, const std::string&) { OnClicked(f); };
  cb.onDisplayed = [this](AdFormat f, const std::string&) { OnDisplayed(f); };
  cb.onRevenue = [this](AdFormat f, const AdRevenue& r) { OnRevenue(f, r); };
  cb.onReward = [this](const std::string&) { OnReward(); };
  network_.SetSdkKey(sdkKey_);
  network_.Initialize(std::move(cb));
  network_.Load(AdFormat::AppOpen, AppOpenAdUnitId);
}

// The app-open ad was requested in Init and is requested again here. The ready callback is
// optional and runs last, when all the loads are under way.
void MaxContainer::OnSdkInitialized() {
  network_.Load(AdFormat::AppOpen, AppOpenAdUnitId);
  RequestBannerAd(EBannerKind::BANNER);
  RequestInterstitialAd(EInterstitialKind::INTERSTITIAL);
  RequestRewardAd(ERewardedKind::REWARD);
  if (onSdkReady_) onSdkReady_();
}

// A slot's flag goes up after its hook has returned, and from then on the ad counts as loaded.
// App-open has no flag to raise and is only logged.
void MaxContainer::OnLoaded(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      BannerOnAdLoaded(EBannerKind::BANNER);
      bannerAdList[EBannerKind::BANNER].IsLoad = true;
      break;
    case AdFormat::Interstitial:
      InterstitialOnAdLoaded(EInterstitialKind::INTERSTITIAL);
      interstitialAdList[EInterstitialKind::INTERSTITIAL].IsLoad = true;
      break;
    case AdFormat::Rewarded:
      RewardOnAdLoaded(ERewardedKind::REWARD);
      rewardAdList[ERewardedKind::REWARD].IsLoad = true;
      break;
    case AdFormat::AppOpen: engine::Log::Info("AppOpen 광고 로드 완료"); break;
  }
}

void MaxContainer::OnLoadFailed(AdFormat format, const std::string& error) {
  switch (format) {
    case AdFormat::Banner: BannerOnAdLoadFail(EBannerKind::BANNER, error); break;
    case AdFormat::Interstitial: InterstitialOnAdLoadFail(EInterstitialKind::INTERSTITIAL, error); break;
    case AdFormat::Rewarded:
      RewardOnAdLoadFail(ERewardedKind::REWARD, error);
      // Counts failures in total, not in a row, since a successful load does not reset it: two
      // failures, a load and another failure give 3.
      ++rewardLoadFailures_;
      break;
    case AdFormat::AppOpen: engine::Log::Info("AppOpen 광고 로드 실패 : ", error); break;
  }
}

void MaxContainer::OnHidden(AdFormat format) {
  if (format == AdFormat::Interstitial) {
    InterstitialOnAdClose(EInterstitialKind::INTERSTITIAL);
    FirebaseManager::GetInstance()->DebugLog("Max - Interstitial - Close");
  } else if (format == AdFormat::Rewarded) {
    RewardOnAdClose(ERewardedKind::REWARD);
    FirebaseManager::GetInstance()->DebugLog("Max - Reward - Close");
  }
}

// A click uses up an interstitial or rewarded ad. The banner keeps its flag, because HideBannerAd
// needs it up to take the banner off the screen.
void MaxContainer::OnClicked(AdFormat format) {
  if (format == AdFormat::Interstitial) {
    interstitialAdList[EInterstitialKind::INTERSTITIAL].IsLoad = false;
  } else if (format == AdFormat::Rewarded) {
    engine::Log::Info("클릭한 순간");
    rewardAdList[ERewardedKind::REWARD].IsLoad = false;
  }
}

void MaxContainer::OnDisplayed(AdFormat format) {
  if (format == AdFormat::Rewarded) engine::Log::Info("광고가 시작되는 순간");
}

void MaxContainer::OnRevenue(AdFormat format, const AdRevenue& r) {
  // App-open revenue ends here, so it is neither logged nor allowed to touch isBackFromAds.
  if (format == AdFormat::AppOpen) return;
  // A banner leaves the player in the game, so it does not count as coming back from an ad.
  if (format != AdFormat::Banner) isBackFromAds = true;
  // The attribution report: the mediation vendor as source, in US dollars.
  engine::Log::Info("Ad revenue: source=mediation currency=USD revenue=", r.revenueUsd, " unit=", r.adUnitId,
                    " network=", r.networkName, " placement=", r.placement);
  if (format == AdFormat::Interstitial)
    FirebaseManager::GetInstance()->DebugLog("Max - Interstitial - Open - " + r.networkName);
  else if (format == AdFormat::Rewarded)
    FirebaseManager::GetInstance()->DebugLog("Max - Reward - Open - " + r.networkName);
}

void MaxContainer::OnReward() {
  // A network that reports the reward twice still pays once.
  if (!reward_) return;
  // The action is taken out and the slot emptied before it runs. It may show another rewarded ad,
  // whose new action would be wiped if the clearing came afterwards. Moving alone does not promise
  // an empty reward_, hence the explicit nullptr.
  Action reward = std::move(reward_);
  reward_ = nullptr;
  reward();
}

// The three Request methods work alike: the base class goes first, then the slot's key is loaded.
// A kind without a slot sends nothing to the network.
void MaxContainer::RequestBannerAd(EBannerKind kind) {
  AdBase::RequestBannerAd(kind);
  if (auto it = bannerAdList.find(kind); it != bannerAdList.end()) network_.Load(AdFormat::Banner, it->second.AdKey);
}

void MaxContainer::RequestInterstitialAd(EInterstitialKind kind) {
  AdBase::RequestInterstitialAd(kind);
  if (auto it = interstitialAdList.find(kind); it != interstitialAdList.end())
    network_.Load(AdFormat::Interstitial, it->second.AdKey);
}

void MaxContainer::RequestRewardAd(ERewardedKind kind) {
  AdBase::RequestRewardAd(kind);
  if (auto it = rewardAdList.find(kind); it != rewardAdList.end()) network_.Load(AdFormat::Rewarded, it->second.AdKey);
}

void MaxContainer::ShowBannerAd(EBannerKind kind) {
  AdBase::ShowBannerAd(kind);
  auto it = bannerAdList.find(kind);
  if (it == bannerAdList.end()) return FailShowBannerAd(kind, kNotInList);
  // The flag stays up after a show, so a banner can be hidden and shown again without a new load.
  if (it->second.IsLoad) {
    SuccessShowBannerAd(kind);
    network_.Show(AdFormat::Banner, it->second.AdKey, "Banner_Bottom");
  } else {
    FailShowBannerAd(kind, kNotLoaded);
    // The load serves a later call, which succeeds once OnLoaded has raised the flag.
    RequestBannerAd(kind);
  }
}

void MaxContainer::HideBannerAd(EBannerKind kind) {
  AdBase::HideBannerAd(kind);
  auto it = bannerAdList.find(kind);
  if (it == bannerAdList.end()) return FailHideBannerAd(kind, kNotInList);
  if (it->second.IsLoad) {
    SuccessHideBannerAd(kind);
    network_.Hide(AdFormat::Banner, it->second.AdKey);
  } else {
    // Unlike a failed show, a failed hide requests no load, as there is nothing to put on screen.
    FailHideBannerAd(kind, kNotLoaded);
  }
}

void MaxContainer::ShowInterstitialAd(EInterstitialKind kind) {
  AdBase::ShowInterstitialAd(kind);
  auto it = interstitialAdList.find(kind);
  if (it == interstitialAdList.end()) return FailShowInterstitialAd(kind, kNotInList);
  if (it->second.IsLoad) {
    // One load pays for one show. Lowering the flag before Show means that a load reported during
    // Show raises it again and is not lost.
    it->second.IsLoad = false;
    SuccessShowInterstitialAd(kind);
    network_.Show(AdFormat::Interstitial, it->second.AdKey, "Interstitial");
  } else {
    FailShowInterstitialAd(kind, kNotLoaded);
    RequestInterstitialAd(kind);
  }
}

void MaxContainer::ShowRewardAd(ERewardedKind kind, Action reward) {
  // The base class gets no action, so the only copy to run is the one kept in reward_.
  AdBase::ShowRewardAd(kind, nullptr);
  auto it = rewardAdList.find(kind);
  if (it == rewardAdList.end()) return FailShowRewardAd(kind, kNotInList);
  if (it->second.IsLoad) {
    it->second.IsLoad = false;
    SuccessShowRewardAd(kind);
    // Stored before Show, so a reward reported during that call finds it. It also replaces an
    // action left by an earlier ad that ended without a reward, so that one no longer runs.
    reward_ = std::move(reward);
    network_.Show(AdFormat::Rewarded, it->second.AdKey, "Reward");
  } else {
    // The caller's action is dropped: it never runs for an ad that was not shown.
    FailShowRewardAd(kind, kNotLoaded);
    RequestRewardAd(kind);
  }
}

// A kind without a slot counts as not loaded, which is also the answer before Init has filled the
// list.
bool MaxContainer::IsInterstitialAdLoaded(EInterstitialKind kind) {
  auto it = interstitialAdList.find(kind);
  return it != interstitialAdList.end() && it->second.IsLoad;
}

bool MaxContainer::IsRewardAdLoaded(ERewardedKind kind) {
  auto it = rewardAdList.find(kind);
  return it != rewardAdList.end() && it->second.IsLoad;
}

// There is one counter for the rewarded format; the kind only decides whether it applies, and one
// without a slot gives 0.
int MaxContainer::RewardAdLoadFailures(ERewardedKind kind) const {
  return rewardAdList.count(kind) ? rewardLoadFailures_ : 0;
}

// When no ad is ready, this call shows nothing and starts a load, so the ad can appear at a later
// call.
void MaxContainer::ShowAdIfReady() {
  if (network_.IsReady(AdFormat::AppOpen, AppOpenAdUnitId)) {
    network_.Show(AdFormat::AppOpen, AppOpenAdUnitId, "AppOpen");
    engine::Log::Info("IsAppOpenAdReady(AppOpenAdUnitId) : ", AppOpenAdUnitId);
  } else {
    network_.Load(AdFormat::AppOpen, AppOpenAdUnitId);
    engine::Log::Info("else : ", AppOpenAdUnitId);
  }
}

}  // namespace services
