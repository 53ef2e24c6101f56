/*
 * Decides which ad requests reach the provider, which does the loading and showing. Start
 * initialises the provider and follows scene changes, so that Update adds up seconds only while
 * GameScene is active. A press of the next-stage button raises a count kept in PlayerData, then
 * goes by that count up to stage 100 and by the added-up seconds beyond it. Both ways end in
 * ShowInterstitial, which checks loading, stage and ad removal last. Without a provider, requests
 * do nothing and queries answer false or 0.
 */
#include "services/ADManager.h"

#include "board/StageManager.h"
#include "engine/core/Scene.h"
#include "foundation/PlayerData.h"
#include "services/FirebaseManager.h"

namespace services {

ADManager::~ADManager() {
  // The listener captures this, so it must not outlive the object; 0 stands for none registered.
  if (sceneListener_) engine::SceneManager::RemoveListener(sceneListener_);
}

void ADManager::Start() {
  if (adBase) adBase->Init();
  sceneListener_ = engine::SceneManager::OnActiveSceneChanged(
      [this](const std::string&, const std::string& now) { SetInterstitialTimer(now == "GameScene"); });
  // The listener hears only later changes, so the scene that is already active is applied here.
  if (auto* scene = engine::SceneManager::GetActiveScene()) SetInterstitialTimer(scene->name() == "GameScene");
}

void ADManager::SetInterstitialTimer(bool isOn) {
  // Counting resumes from the moment it is switched on: time with it off never counts.
  if (isOn && !isInterstitialTimer_) {
    timer_ = engine::Clock::Now();
    lastUtcSecond_ = engine::Clock::UtcSeconds();
  }
  isInterstitialTimer_ = isOn;
}

void ADManager::Update() {
  if (!isInterstitialTimer_) return;
  // The count moves in whole seconds: the local time (a time zone conversion) is asked for only
  // when a second has passed since the last frame that asked.
  const int64_t utcSecond = engine::Clock::UtcSeconds();
  if (utcSecond == lastUtcSecond_) return;
  lastUtcSecond_ = utcSecond;
  const engine::DateTime now = engine::Clock::Now();
  // A long gap between frames counts in full: a stamp of 10:00:00 and a clock at 10:00:03 add 3.
  const int64_t elapsed = now.ToEpochSeconds() - timer_.ToEpochSeconds();
  // A clock set back stalls the count until it passes the stamp again.
  if (elapsed <= 0) return;
  interstitialTimer_ += static_cast<double>(elapsed);
  timer_ = now;
}

bool ADManager::IsAdsFree() const {
  auto* player = foundation::PlayerData::GetInstance();
  return player && player->IsAdsFree();
}

void ADManager::ShowInterstitial() {
  if (!adBase) return;
  // The comparison is strict, so stage 16 is the first that can show one.
  if (adBase->IsInterstitialAdLoaded(EInterstitialKind::INTERSTITIAL) &&
      board::StageManager::StageNumber > interstitialStage && !IsAdsFree())
    adBase->ShowInterstitialAd(EInterstitialKind::INTERSTITIAL);
}

void ADManager::ShowInterstitial_Cycle() {
  if (!adBase) return;
  // Testing for a loaded ad before the reset keeps the counted time while none is ready. A count
  // of 120 is not yet enough; 121 is.
  if (interstitialTimer_ > interstitialCycle && adBase->IsInterstitialAdLoaded(EInterstitialKind::INTERSTITIAL)) {
    ShowInterstitial();
    interstitialTimer_ = 0;
  }
}

void ADManager::ShowInterstitial_Cnt() {
  if (board::StageManager::StageNumber > 100) return ShowInterstitial_Cycle();
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  const int threshold = board::StageManager::StageNumber > 50 ? 4 : 2;
  // Counting from zero, the third press passes up to stage 50 (3 > 2) and the fifth from 51 to 100
  // (5 > 4).
  if (player->Stage_Continue_Count() > threshold) {
    ShowInterstitial();
    player->SetStage_Continue_Count(0);
  }
}

void ADManager::OnNextStageButton() {
  if (auto* player = foundation::PlayerData::GetInstance())
    player->SetStage_Continue_Count(player->Stage_Continue_Count() + 1);
  if (board::StageManager::StageNumber > 100) ShowInterstitial_Cycle();
  else ShowInterstitial_Cnt();
}

// Skips the ad-free, stage and loaded checks that ShowInterstitial makes.
void ADManager::ShowInterstitialWithReward(EInterstitialKind kind) {
  if (adBase) adBase->ShowInterstitialAd(kind);
}

void ADManager::ShowReward(ERewardedKind kind, AdBase::Action reward) {
  if (adBase) adBase->ShowRewardAd(kind, std::move(reward));
}

void ADManager::ShowBanner(EBannerKind kind) {
  if (IsAdsFree() || !adBase) return;
  FirebaseManager::GetInstance()->FirebaseLogEvent("Banner_Bottom");
  adBase->ShowBannerAd(kind);
}

void ADManager::HideBanner(EBannerKind kind) {
  if (IsAdsFree() || !adBase) return;
  adBase->HideBannerAd(kind);
}

bool ADManager::IsinterstitialAdLoad(EInterstitialKind kind) { return adBase && adBase->IsInterstitialAdLoaded(kind); }

bool ADManager::IsRewardAdLoad(ERewardedKind kind) { return adBase && adBase->IsRewardAdLoaded(kind); }

void ADManager::RequestReward(ERewardedKind kind) {
  if (adBase) adBase->RequestRewardAd(kind);
}

int ADManager::RewardLoadFailures(ERewardedKind kind) { return adBase ? adBase->RewardAdLoadFailures(kind) : 0; }

void ADManager::ShowAppOpenAd() {
  if (adBase) adBase->ShowAdIfReady();
}

}  // namespace services
