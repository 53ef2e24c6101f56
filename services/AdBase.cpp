/*
 * Gives each ad operation and network event a default that writes one log line naming the kind,
 * what happened and, for failures, the reason. The two close events go further and request the
 * next ad, which keeps a provider's supply going without its callers asking. No state is kept
 * here.
 */
#include "services/AdBase.h"

#include "engine/core/Log.h"

namespace services {

// The enum type of the kind picks the KindName overload. The template's body is visible only in
// this file, so a call from another file cannot instantiate it there.
template <class K> void AdBase::Note(K kind, const char* suffix, const std::string& extra) {
  engine::Log::Info("[광고 알림] ", KindName(kind), suffix, extra);
}

void AdBase::RequestBannerAd(EBannerKind k) { Note(k, " 배너 광고 요청"); }
void AdBase::RequestInterstitialAd(EInterstitialKind k) { Note(k, " 전면 광고 요청"); }
void AdBase::RequestRewardAd(ERewardedKind k) { Note(k, " 보상형 광고 요청"); }
void AdBase::ShowBannerAd(EBannerKind k) { Note(k, " 배너 광고 표시"); }
void AdBase::HideBannerAd(EBannerKind k) { Note(k, " 배너 광고 숨김"); }
void AdBase::ShowInterstitialAd(EInterstitialKind k) { Note(k, " 전면 광고 재생"); }
// The reward action is dropped without being run; an override has to keep and run it itself.
void AdBase::ShowRewardAd(ERewardedKind k, Action) { Note(k, " 보상형 광고 재생"); }
void AdBase::BannerOnAdLoaded(EBannerKind k) { Note(k, " 배너 광고 로드 완료"); }
void AdBase::InterstitialOnAdLoaded(EInterstitialKind k) { Note(k, " 전면 광고 로드 완료"); }
void AdBase::RewardOnAdLoaded(ERewardedKind k) { Note(k, " 보상형 광고 로드 완료"); }
void AdBase::BannerOnAdLoadFail(EBannerKind k, const std::string& m) { Note(k, " 배너 광고 로드 실패 : ", m); }
void AdBase::InterstitialOnAdLoadFail(EInterstitialKind k, const std::string& m) { Note(k, " 전면 광고 로드 실패 : ", m); }
void AdBase::RewardOnAdLoadFail(ERewardedKind k, const std::string& m) { Note(k, " 보상형 광고 로드 실패 : ", m); }
void AdBase::InterstitialOnAdClose(EInterstitialKind k) {
  Note(k, " 전면 광고 종료");
  // The call is virtual, so a provider's own request runs. An override that calls this default
  // should not request again, or the kind is requested twice.
  RequestInterstitialAd(k);
}
void AdBase::RewardOnAdClose(ERewardedKind k) {
  Note(k, " 보상형 광고 종료");
  RequestRewardAd(k);
}
void AdBase::SuccessShowBannerAd(EBannerKind k) { Note(k, " 배너 광고 표시 성공"); }
void AdBase::SuccessHideBannerAd(EBannerKind k) { Note(k, " 배너 광고 숨김 성공"); }
void AdBase::SuccessShowInterstitialAd(EInterstitialKind k) { Note(k, " 전면 광고 표시 성공"); }
void AdBase::SuccessShowRewardAd(ERewardedKind k) { Note(k, " 보상형 광고 표시 성공"); }
void AdBase::FailShowBannerAd(EBannerKind k, const std::string& r) { Note(k, " 배너 광고 표시 실패 : ", r); }
void AdBase::FailHideBannerAd(EBannerKind k, const std::string& r) { Note(k, " 배너 광고 숨김 실패 : ", r); }
void AdBase::FailShowInterstitialAd(EInterstitialKind k, const std::string& r) { Note(k, " 전면 광고 표시 실패 : ", r); }
void AdBase::FailShowRewardAd(ERewardedKind k, const std::string& r) { Note(k, " 보상형 광고 표시 실패 : ", r); }

}  // namespace services
