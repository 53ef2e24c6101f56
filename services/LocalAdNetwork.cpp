/*
 * Plays an ad network from settings, with no real ads. Initialize must succeed before Load can
 * fill a unit; a filled unit enters loaded_, and Show takes it from there. A full-screen ad then
 * goes through impression, reward and closing on later frames, with showing_ keeping a second one
 * off the screen, while a banner stays up until Hide. Answers go to the callbacks given to
 * Initialize, and calls are journaled with their outcome.
 */
#include "services/LocalAdNetwork.h"

#include "engine/core/Log.h"

namespace services {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
  }
  // Reached only by a value outside the enum; the switch covers the four formats.
  return "?";
}

namespace {
// The constructor, the fill setting and State walk this list, so a new format must be added here
// as well as to AdFormatName.
constexpr AdFormat kFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};
}

LocalAdNetwork::LocalAdNetwork() {
  // Each format needs an entry from the start, because Fills and State read fill_ with at(), which
  // throws on a missing key.
  for (AdFormat f : kFormats) fill_[f] = true;
}

void LocalAdNetwork::Initialize(AdCallbacks callbacks) {
  callbacks_ = std::move(callbacks);
  // A missing key outranks the init setting: without one the journal says so even when init_ is
  // "ok".
  const std::string answer = !hasKey_ ? std::string("no SDK key") : init_;
  Journal("Initialize", engine::Json::object(), answer);
  if (!hasKey_) {
    engine::Log::Error("LocalAdNetwork: no SDK key is configured (services settings \"keys\".\"ad_sdk\" or GQ_AD_SDK_KEY); no ad will load");
    return;
  }
  // Both "fail" and "never" end here, so onSdkInitialized is not called and later loads do not
  // fill.
  if (init_ != "ok") return;
  Later([this] {
    // Set before the callback, so that a Load made inside onSdkInitialized can already be filled.
    initialized_ = true;
    Journal("OnSdkInitialized", engine::Json::object(), "ok");
    if (callbacks_.onSdkInitialized) callbacks_.onSdkInitialized();
  });
}

void LocalAdNetwork::Load(AdFormat format, const std::string& unit) {
  // Settled when the load is asked for; a fill setting changed while the answer is on its way
  // affects only later loads.
  const bool fills = initialized_ && Fills(format);
  Journal("Load", {{"format", AdFormatName(format)}, {"unit", unit}},
          !initialized_ ? "not initialized" : fills ? "filled" : "no fill");
  Later([this, format, unit, fills] {
    if (fills) {
      // Entered before onLoaded, so IsReady is already true inside the callback. Loading a unit
      // that is already there still leaves one entry.
      loaded_.insert({format, unit});
      if (callbacks_.onLoaded) callbacks_.onLoaded(format, unit);
    } else if (callbacks_.onLoadFailed) {
      callbacks_.onLoadFailed(format, unit, initialized_ ? "No Fill" : "SDK not initialized");
    }
  });
}

bool LocalAdNetwork::IsReady(AdFormat format, const std::string& unit) const {
  return loaded_.count({format, unit}) > 0;
}

// The callbacks come in a fixed order: displayed, revenue, then the click if the setting asks for
// one. Two impressions at the default revenue bring earnedUsd_ to 0.025.
void LocalAdNetwork::Impression(AdFormat format, const std::string& unit, const std::string& placement) {
  ++impressions_;
  earnedUsd_ += revenue_;
  if (callbacks_.onDisplayed) callbacks_.onDisplayed(format, unit);
  if (callbacks_.onRevenue) callbacks_.onRevenue(format, AdRevenue{kNetworkName, unit, placement, revenue_});
  if (click_ && callbacks_.onClicked) callbacks_.onClicked(format, unit);
}

void LocalAdNetwork::Show(AdFormat format, const std::string& unit, const std::string& placement) {
  engine::Json args{{"format", AdFormatName(format)}, {"unit", unit}, {"placement", placement}};
  if (!IsReady(format, unit)) {
    Journal("Show", args, "not ready");
    return;
  }
  if (format == AdFormat::Banner) {
    Journal("Show", args, "shown");
    // Showing a banner that is already up counts no second impression. It also stays in loaded_,
    // so it can be shown again after Hide without a new load.
    if (!bannerShown_) {
      bannerShown_ = true;
      Later([this, unit, placement] { Impression(AdFormat::Banner, unit, placement); });
    }
    return;
  }
  if (!showing_.empty()) {
    Journal("Show", args, "another ad is on screen");
    return;
  }
  // A full-screen ad is used up by being shown; the unit must be loaded again before its next
  // Show.
  loaded_.erase({format, unit});
  showing_ = unit;
  showingFormat_ = AdFormatName(format);
  Journal("Show", args, "shown");
  Later([this, format, unit, placement] { Impression(format, unit, placement); });
  // The close is counted from Show, so the latency is added to the time on screen: with latency 2
  // and 30 show frames it comes 32 frames after the call.
  After(latencyFrames() + showFrames_, [this, format, unit] {
    if (format == AdFormat::Rewarded) {
      // Read at closing time, so a reward setting changed while the ad is up still applies to it.
      // "twice" pays 2, "never" 0 and "once" 1.
      const int rewards = reward_ == "twice" ? 2 : reward_ == "never" ? 0 : 1;
      Journal("Reward", {{"unit", unit}}, rewards);
      for (int i = 0; i < rewards; ++i)
        if (callbacks_.onReward) callbacks_.onReward(unit);
    }
    // Cleared before onHidden, so that callback can show the next full-screen ad. During onReward
    // the ad still counts as on screen, and such a Show would be turned away.
    showing_.clear();
    showingFormat_.clear();
    Journal("Hidden", {{"format", AdFormatName(format)}, {"unit", unit}}, "closed");
    if (callbacks_.onHidden) callbacks_.onHidden(format, unit);
  });
}

void LocalAdNetwork::Hide(AdFormat format, const std::string& unit) {
  Journal("Hide", {{"format", AdFormatName(format)}, {"unit", unit}}, bannerShown_ ? "hidden" : "not shown");
  // Lowering the flag makes the next Show of a banner count a new impression. For the other
  // formats Hide only writes to the journal; they close by their own timer.
  if (format == AdFormat::Banner) bannerShown_ = false;
}

void LocalAdNetwork::LoadNative(const std::string& unit,
                                std::function<void(std::optional<NativeAd>, const std::string& error)> done) {
  const bool fills = native_ == "fill";
  Journal("LoadNative", {{"unit", unit}}, fills ? "filled" : "no fill");
  // The outcome is copied in, so a native setting changed during the wait does not alter this
  // answer.
  Later([fills, done = std::move(done)] {
    if (!done) return;
    if (!fills) {
      done(std::nullopt, "No Fill");
      return;
    }
    done(NativeAd{"ad.native.icon", "Star Harbour", {"ad.native.image"}, "Dig, match and build with friends."}, "");
  });
}

void LocalAdNetwork::ClickNative(const std::string& unit) {
  ++nativeClicks_;
  Journal("ClickNative", {{"unit", unit}}, "advertiser page opened");
}

// Throws SettingError for an unknown key or a value of the wrong kind. ApplySetting converts
// values without checking them, so they must pass here first.
void LocalAdNetwork::CheckSetting(const std::string& key, const engine::Json& value) const {
  if (key == "init") RequireChoice(key, value, {"ok", "fail", "never"});
  else if (key == "reward") RequireChoice(key, value, {"once", "twice", "never"});
  else if (key == "native") RequireChoice(key, value, {"fill", "fail"});
  else if (key == "click") RequireBool(key, value);
  else if (key == "show_frames") RequireInt(key, value, 1, 3600);
  else if (key == "revenue") RequireNumber(key, value, 0, 10);
  else if (key == "fill") {
    if (value.is_boolean()) return;
    if (!value.is_object()) throw SettingError("'fill' is true, false or {format: bool}");
    for (auto& [format, on] : value.items()) {
      bool known = false;
      for (AdFormat f : kFormats) known = known || format == AdFormatName(f);
      if (!known) throw SettingError("'fill' knows banner, interstitial, rewarded and appopen, not '" + format + "'");
      RequireBool("fill." + format, on);
    }
  } else {
    throw SettingError("the ad network has no setting '" + key +
                       "' (init, fill, reward, click, show_frames, revenue, native, latency)");
  }
}

void LocalAdNetwork::ApplySetting(const std::string& key, const engine::Json& value) {
  if (key == "init") init_ = value.get<std::string>();
  else if (key == "reward") reward_ = value.get<std::string>();
  else if (key == "native") native_ = value.get<std::string>();
  else if (key == "click") click_ = value.get<bool>();
  else if (key == "show_frames") showFrames_ = value.get<int>();
  else if (key == "revenue") revenue_ = value.get<double>();
  else if (key == "fill") {
    if (value.is_boolean()) {
      for (AdFormat f : kFormats) fill_[f] = value.get<bool>();
      return;
    }
    // Only the formats named are changed: {"rewarded": false} leaves the other three as they were,
    // while a plain true or false sets all four.
    for (auto& [format, on] : value.items())
      for (AdFormat f : kFormats)
        if (format == AdFormatName(f)) fill_[f] = on.get<bool>();
  }
}

engine::Json LocalAdNetwork::State() const {
  engine::Json fill = engine::Json::object(), loaded = engine::Json::array();
  for (AdFormat f : kFormats) fill[AdFormatName(f)] = fill_.at(f);
  for (const auto& [f, unit] : loaded_) loaded.push_back({{"format", AdFormatName(f)}, {"unit", unit}});
  return {{"init", init_},       {"keyConfigured", hasKey_}, {"initialized", initialized_},
          {"fill", fill},        {"reward", reward_},        {"click", click_},
          {"showFrames", showFrames_}, {"revenue", revenue_}, {"native", native_}, {"nativeClicks", nativeClicks_},
          {"loaded", loaded},    {"showing", showing_},      {"bannerShown", bannerShown_},
          {"impressions", impressions_}, {"earnedUsd", earnedUsd_}};
}

}  // namespace services
