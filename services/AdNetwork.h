// The ad mediation network as the game sees it: started once with its SDK key, then banner,
// interstitial, rewarded and app-open ads of an ad unit each load, report that they are ready,
// show and close, and report clicks, revenue and rewards; native ads (icon, headline, images,
// body) load on request. Every answer comes through the callbacks on the main thread. A real
// network and the local stand-in (LocalAdNetwork) sit behind it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* AdFormatName(AdFormat format);

struct AdRevenue {
  std::string networkName;
  std::string adUnitId;
  std::string placement;
  double revenueUsd = 0;
};

struct NativeAd {
  std::string icon;
  std::string headline;
  std::vector<std::string> images;
  std::string body;
};

struct AdCallbacks {
  std::function<void()> onSdkInitialized;
  std::function<void(AdFormat, const std::string& unit)> onLoaded;
  std::function<void(AdFormat, const std::string& unit, const std::string& error)> onLoadFailed;
  std::function<void(AdFormat, const std::string& unit)> onDisplayed;
  std::function<void(AdFormat, const std::string& unit)> onHidden;
  std::function<void(AdFormat, const std::string& unit)> onClicked;
  std::function<void(AdFormat, const AdRevenue&)> onRevenue;
  std::function<void(const std::string& unit)> onReward;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // The key is a secret: never logged, never journaled.
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize(AdCallbacks callbacks) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
  // Full-screen formats and the banner; a banner stays until Hide.
  virtual void Show(AdFormat format, const std::string& unit, const std::string& placement) = 0;
  virtual void Hide(AdFormat format, const std::string& unit) = 0;
  // A native ad, or nullopt with the error.
  virtual void LoadNative(const std::string& unit,
                          std::function<void(std::optional<NativeAd>, const std::string& error)> done) = 0;
  // The player tapped a placed native ad of the unit; the network opens the advertiser's page.
  virtual void ClickNative(const std::string& unit) = 0;
};

}  // namespace services
