// Native ads loaded in advance for the in-popup panels: one slot per kind (the continue offer's
// and the exit question's) holding its unit id, the last loaded ad and whether a load is in
// flight. Started by the ad provider once the network has started.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "services/AdNetwork.h"

namespace services {

enum class EUnifiedNativeKind { CONTINUE = 0, EXIT = 1 };
const char* KindName(EUnifiedNativeKind kind);

class AdmobNativeManager : public Singleton<AdmobNativeManager> {
 public:
  void Configure(AdNetwork* network, std::string continueUnit, std::string exitUnit);

  void Init();
  void RequestNativeAd(EUnifiedNativeKind kind);
  // The slot's last loaded ad; nullopt without a slot or before any loaded.
  std::optional<NativeAd> GetNativeAd(EUnifiedNativeKind kind) const;
  bool IsNativeLoaded(EUnifiedNativeKind kind) const;
  // A tap on the parts of a placed ad that the ad registered; reaches the network as its click.
  void ClickNativeAd(EUnifiedNativeKind kind);

  struct NativeAdClass {
    std::string AdKey;
    std::optional<NativeAd> nativeAd;
    bool IsRequestEnd = true;
    bool IsLoad = false;
  };
  const std::map<EUnifiedNativeKind, NativeAdClass>& slots() const { return nativeAdList; }

 private:
  AdNetwork* network_ = nullptr;
  std::string continueUnit_, exitUnit_;
  std::map<EUnifiedNativeKind, NativeAdClass> nativeAdList;
};

}  // namespace services
