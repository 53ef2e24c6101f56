/*
 * Keeps one preloaded native ad per kind and passes clicks on it to the network. Configure must
 * come before Init, which copies the unit ids into the slots and starts the first loads. Later
 * loads happen only when RequestNativeAd is called, and their results arrive in its callback.
 */
#include "services/AdmobNativeManager.h"

#include "engine/core/Log.h"

namespace services {

const char* KindName(EUnifiedNativeKind kind) { return kind == EUnifiedNativeKind::CONTINUE ? "CONTINUE" : "EXIT"; }

void AdmobNativeManager::Configure(AdNetwork* network, std::string continueUnit, std::string exitUnit) {
  network_ = network;
  continueUnit_ = std::move(continueUnit);
  exitUnit_ = std::move(exitUnit);
}

void AdmobNativeManager::Init() {
  // Indexing creates the slots; until then every lookup misses, so requests and clicks are ignored
  // and queries find nothing.
  nativeAdList[EUnifiedNativeKind::EXIT].AdKey = exitUnit_;
  nativeAdList[EUnifiedNativeKind::CONTINUE].AdKey = continueUnit_;
  // The native library shares the network's start-up, which has happened when this runs.
  RequestNativeAd(EUnifiedNativeKind::CONTINUE);
  RequestNativeAd(EUnifiedNativeKind::EXIT);
}

void AdmobNativeManager::RequestNativeAd(EUnifiedNativeKind kind) {
  auto it = nativeAdList.find(kind);
  if (it == nativeAdList.end() || !it->second.IsRequestEnd || !network_) return;
  engine::Log::Info("here comes ads");
  // Cleared before the call, so that a network answering at once has its true from the callback
  // left standing. While it is false, further requests for the kind are dropped.
  it->second.IsRequestEnd = false;
  network_->LoadNative(it->second.AdKey, [this, kind](std::optional<NativeAd> ad, const std::string&) {
    auto slot = nativeAdList.find(kind);
    if (slot == nativeAdList.end()) return;
    // A failed load leaves the previous ad and IsLoad as they were, so an older ad stays usable.
    if (ad) {
      engine::Log::Info("[광고 알림] 네이티브 ", KindName(kind), " 광고 로드 완료");
      slot->second.nativeAd = std::move(ad);
      slot->second.IsLoad = true;
    } else {
      engine::Log::Info("[광고 알림] 네이티브 ", KindName(kind), " 광고 로드 실패");
    }
    // Set after success and failure alike, or one failure would block the kind for good.
    slot->second.IsRequestEnd = true;
  });
}

std::optional<NativeAd> AdmobNativeManager::GetNativeAd(EUnifiedNativeKind kind) const {
  auto it = nativeAdList.find(kind);
  return it == nativeAdList.end() ? std::nullopt : it->second.nativeAd;
}

bool AdmobNativeManager::IsNativeLoaded(EUnifiedNativeKind kind) const {
  auto it = nativeAdList.find(kind);
  if (it == nativeAdList.end()) {
    engine::Log::Info("[광고 알림] 네이티브 ", KindName(kind), "키값이 존재하지 않음.");
    return false;
  }
  engine::Log::Info("[광고 알림] 네이티브 ", KindName(kind), " 광고 로드 여부 : ", it->second.IsLoad ? "True" : "False");
  return it->second.IsLoad;
}

void AdmobNativeManager::ClickNativeAd(EUnifiedNativeKind kind) {
  auto it = nativeAdList.find(kind);
  if (it == nativeAdList.end() || !it->second.nativeAd || !network_) return;
  network_->ClickNative(it->second.AdKey);
}

}  // namespace services
