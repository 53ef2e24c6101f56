// The ad network's local stand-in. It starts only with an SDK key (from the settings, never built
// in); each ad unit then loads when asked, filled or not by the fill setting; a shown full-screen
// ad reports its display and revenue at once, stays up for "show_frames" frames, pays its reward
// (once, twice or never, as real networks sometimes do) and closes. Native ads come with an icon,
// a headline, an image and a body, or fail.
//
// Settings: "init" ok | fail | never, "fill" true | false | {"banner","interstitial","rewarded",
// "appopen": bool}, "reward" once | twice | never, "click" bool (the player taps the shown ad),
// "show_frames" 1-3600, "revenue" USD 0-10, "native" fill | fail, "latency" in frames.
#pragma once

#include <map>
#include <set>
#include <string>

#include "services/AdNetwork.h"
#include "services/StandIn.h"

namespace services {

class LocalAdNetwork : public AdNetwork, public StandIn {
 public:
  LocalAdNetwork();

  void SetSdkKey(const std::string& key) override { hasKey_ = !key.empty(); }
  void Initialize(AdCallbacks callbacks) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format, const std::string& unit) const override;
  void Show(AdFormat format, const std::string& unit, const std::string& placement) override;
  void Hide(AdFormat format, const std::string& unit) override;
  void LoadNative(const std::string& unit,
                  std::function<void(std::optional<NativeAd>, const std::string& error)> done) override;
  void ClickNative(const std::string& unit) override;

  // A full-screen ad is up (the player sees the ad, not the game).
  bool IsShowingFullScreen() const { return !showing_.empty(); }
  bool IsBannerShown() const { return bannerShown_; }
  // "interstitial", "rewarded" or "appopen" while one is up, else empty.
  const std::string& showingFormat() const { return showingFormat_; }
  void Detach() { callbacks_ = {}; }

  static constexpr const char* kNetworkName = "LocalNetwork";

 protected:
  void CheckSetting(const std::string& key, const engine::Json& value) const override;
  void ApplySetting(const std::string& key, const engine::Json& value) override;
  engine::Json State() const override;

 private:
  bool Fills(AdFormat format) const { return fill_.at(format); }
  void Impression(AdFormat format, const std::string& unit, const std::string& placement);

  AdCallbacks callbacks_;
  bool hasKey_ = false;
  bool initialized_ = false;
  std::string init_ = "ok";
  std::map<AdFormat, bool> fill_;
  std::string reward_ = "once";
  bool click_ = false;
  int showFrames_ = 30;
  double revenue_ = 0.0125;
  std::string native_ = "fill";
  std::set<std::pair<AdFormat, std::string>> loaded_;
  std::string showing_;  // the unit of the full-screen ad on screen, or empty
  std::string showingFormat_;
  bool bannerShown_ = false;
  int impressions_ = 0;
  int nativeClicks_ = 0;
  double earnedUsd_ = 0;
};

}  // namespace services
