/*
 * Passes each call of the stage popups on to ADManager, looking the manager up anew every time and
 * keeping no state. Without a manager, showing and requesting do nothing, and the questions answer
 * false or 0.
 */
#include "popups/ServiceAds.h"

#include "services/ADManager.h"

namespace popups {

using services::ADManager;

// The payout is moved into the manager; when there is none it is dropped without being called, so
// callers must not count on it running.
void ServiceAds::ShowReward(std::function<void()> payout) {
  if (auto* ads = ADManager::GetInstance()) ads->ShowReward(services::ERewardedKind::REWARD, std::move(payout));
}
bool ServiceAds::RewardReady() {
  auto* ads = ADManager::GetInstance();
  return ads && ads->IsRewardAdLoad(services::ERewardedKind::REWARD);
}
void ServiceAds::RequestReward() {
  if (auto* ads = ADManager::GetInstance()) ads->RequestReward(services::ERewardedKind::REWARD);
}
// A 0 can also mean that there is no manager, so it does not prove that loading works.
int ServiceAds::RewardLoadFailures() {
  auto* ads = ADManager::GetInstance();
  return ads ? ads->RewardLoadFailures(services::ERewardedKind::REWARD) : 0;
}
void ServiceAds::ShowInterstitial() {
  if (auto* ads = ADManager::GetInstance()) ads->ShowInterstitial();
}
void ServiceAds::ShowInterstitialCycle() {
  if (auto* ads = ADManager::GetInstance()) ads->ShowInterstitial_Cycle();
}
// Counts as a press of the next-stage button; whether an ad shows is the manager's decision.
void ServiceAds::ShowInterstitialCount() {
  if (auto* ads = ADManager::GetInstance()) ads->OnNextStageButton();
}
bool ServiceAds::InterstitialLoaded() {
  auto* ads = ADManager::GetInstance();
  return ads && ads->IsinterstitialAdLoad(services::EInterstitialKind::INTERSTITIAL);
}
void ServiceAds::ShowInterstitialWithReward() {
  if (auto* ads = ADManager::GetInstance()) ads->ShowInterstitialWithReward(services::EInterstitialKind::INTERSTITIAL);
}
void ServiceAds::SetInterstitialTimer(bool on) {
  if (auto* ads = ADManager::GetInstance()) ads->SetInterstitialTimer(on);
}
void ServiceAds::ShowBanner() {
  if (auto* ads = ADManager::GetInstance()) ads->ShowBanner(services::EBannerKind::BANNER);
}
void ServiceAds::HideBanner() {
  if (auto* ads = ADManager::GetInstance()) ads->HideBanner(services::EBannerKind::BANNER);
}

}  // namespace popups
