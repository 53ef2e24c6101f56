#include "services/ServicesDriver.h"

#include <map>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "foundation/PlayerData.h"
#include "services/ADManager.h"
#include "services/AdmobNativeManager.h"
#include "services/AppOpenManager.h"
#include "services/GpgsManager.h"
#include "services/GpgsSaveManager.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalytics.h"
#include "services/LocalGameService.h"
#include "services/LocalStore.h"
#include "services/MaxContainer.h"
#include "services/Purchaser.h"
#include "services/ServiceHub.h"
#include "services/WeeklyRetentionIndicator.h"

namespace services {
namespace {

using engine::DriverError;
using engine::Json;

constexpr const char* kRewardTypes[] = {"MAIN", "PLAY", "MOVE", "RESULT", "ROULETTE", "SHOP", "CONTINUE"};

// What the driver's own reward and follow-up actions did, as the buttons' grants would show it.
std::map<std::string, int>& Payouts() {
  static std::map<std::string, int> m;
  return m;
}
// Keyed by product id, whereas Payouts is keyed by the reward's name.
std::map<std::string, int>& FollowUps() {
  static std::map<std::string, int> m;
  return m;
}

// Turns a missing manager into a DriverError that names it, so callers get a reference and need no
// null check of their own.
template <class T> T& Require(T* p, const char* what) {
  if (!p) throw DriverError(std::string("no ") + what + " (the services object is not made)");
  return *p;
}

// The key must be present, because operator[] on a const JSON object is undefined for a missing
// one; Buy makes sure of that before it calls.
int BoundedInt(const Json& cmd, const char* key, int lo, int hi) {
  const Json& v = cmd[key];
  // The range is tested as long long before the value is narrowed to int, so 4294967296 is refused
  // instead of wrapping to 0. A number written as 2.0 is refused too, as it is not stored as an
  // integer.
  if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
    throw DriverError(std::string("'") + key + "' is a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi));
  return v.get<int>();
}

// The reply gives the catalogue's id and whether product information was available at that moment.
// It does not say whether the purchase was started or granted.
Json Buy(const Json& cmd) {
  Purchaser& purchaser = Require(Purchaser::GetInstance(), "store");
  const bool item = cmd.contains("item"), package = cmd.contains("package");
  // The flags are equal when both fields are given or neither is; exactly one is wanted.
  if (item == package) throw DriverError("buy wants either \"item\" (0-7) or \"package\" (0-9)");
  const int num = item ? BoundedInt(cmd, "item", 0, 7) : BoundedInt(cmd, "package", 0, Purchaser::kPackages - 1);
  // Tested before cmd.value reads it, since a text there would raise a JSON type error instead of
  // a DriverError.
  if (cmd.contains("action") && !cmd["action"].is_boolean()) throw DriverError("'action' is true or false");
  const std::string id = item ? Purchaser::ItemProductId(num) : Purchaser::PackageProductId(num);
  // Stays empty unless the command says "action": true, and the purchase then has no follow-up to
  // count.
  Purchaser::Action action;
  // The id is captured by copy because the action can run after Buy has returned.
  if (cmd.value("action", false))
    action = [id] {
      // The first run creates the entry at 0 and raises it to 1, so a product missing from the
      // tally has had no follow-up.
      ++FollowUps()[id];
      engine::Log::Info("driver: the follow-up of ", id, " ran");
    };
  // The shop's rows ask for the id the store lists; before the store is ready they name the
  // catalogue's, and the store refuses it.
  auto info = item ? purchaser.GetItems(num) : purchaser.GetPackageItems(num);
  purchaser.BuyProductID(info ? info->PurchaserID : id, std::move(action));
  return {{"product", id}, {"ready", info.has_value()}};
}

Json ShowAd(const Json& cmd) {
  ADManager& ads = Require(ADManager::GetInstance(), "ad facade");
  const std::string kind = engine::Driver::RequireString(cmd, "kind");
  if (kind == "REWARD") {
    const std::string reward = engine::Driver::RequireString(cmd, "reward");
    bool known = false;
    // The name is checked before an ad is asked for, so a misspelt reward cannot create an entry
    // in the tally.
    for (const char* t : kRewardTypes) known = known || reward == t;
    if (!known) throw DriverError("'reward' is MAIN, PLAY, MOVE, RESULT, ROULETTE, SHOP or CONTINUE");
    // The tally rises when the facade runs this callback, not when the ad is requested.
    ads.ShowReward(ERewardedKind::REWARD, [reward] {
      ++Payouts()[reward];
      engine::Log::Info("driver: the ", reward, " reward was paid");
    });
    return {{"kind", kind}, {"reward", reward}};
  }
  if (kind == "INTERSTITIAL") {
    const std::string placement = engine::Driver::RequireString(cmd, "placement");
    // Each placement uses its own facade call, so the reply names the placement asked for and not
    // whether an ad was shown.
    if (placement == "next_stage") ads.OnNextStageButton();
    else if (placement == "main_map") ads.ShowInterstitial_Cycle();
    else if (placement == "replay") ads.ShowInterstitial();
    else if (placement == "continue") {
      // This placement tests readiness itself and does nothing, without an error, when no
      // interstitial is loaded. The other three leave that decision to the facade.
      if (ads.IsinterstitialAdLoad(EInterstitialKind::INTERSTITIAL))
        ads.ShowInterstitialWithReward(EInterstitialKind::INTERSTITIAL);
    } else {
      throw DriverError("'placement' is next_stage, main_map, replay or continue");
    }
    return {{"kind", kind}, {"placement", placement}};
  }
  if (kind == "BANNER") {
    if (!cmd.contains("show") || !cmd["show"].is_boolean()) throw DriverError("a BANNER wants \"show\": true or false");
    if (cmd["show"].get<bool>()) ads.ShowBanner(EBannerKind::BANNER);
    else ads.HideBanner(EBannerKind::BANNER);
    return {{"kind", kind}};
  }
  throw DriverError("'kind' is REWARD, INTERSTITIAL or BANNER");
}

// Returns the fields to be added to the reply of Service. Only "resume" has one; the other calls
// give an empty object.
Json Call(const std::string& name, const std::string& call) {
  if (name == "games") {
    // Both managers are required for every call to the game service, even for one that uses only
    // the first.
    GpgsManager& gpgs = Require(GpgsManager::GetInstance(), "game service manager");
    GpgsSaveManager& saver = Require(GpgsSaveManager::GetInstance(), "cloud save");
    if (call == "login") gpgs.LoginGPGS(nullptr);
    else if (call == "logout") gpgs.LogoutGPGS();
    else if (call == "achievements") gpgs.ShowAchievementUI();
    else if (call == "leaderboard") gpgs.ShowLeaderboardUI();
    else if (call == "save") saver.SaveToCloud("SaveData");
    else if (call == "load") saver.LoadFromCloud("SaveData");
    else throw DriverError("the game service's calls are login, logout, achievements, leaderboard, save and load");
  } else if (name == "store") {
    if (call != "restore") throw DriverError("the store's call is restore");
    Require(Purchaser::GetInstance(), "store").RestorePurchases();
  } else if (name == "ads") {
    if (call != "resume") throw DriverError("the ad network's call is resume (a return from the background)");
    // The manager is told true only for a scene named MainScene; with no active scene the flag is
    // false.
    auto* scene = engine::SceneManager::GetActiveScene();
    const bool taken = Require(AppOpenManager::GetInstance(), "app-open manager")
                           .OnResume(scene && scene->name() == "MainScene");
    return {{"taken", taken}};
  } else {
    throw DriverError("only games, store and ads take calls");
  }
  return Json::object();
}

Json Service(const Json& cmd) {
  ServiceHub& hub = Require(ServiceHub::GetInstance(), "service hub");
  const std::string name = engine::Driver::RequireString(cmd, "name");
  StandIn* standIn = hub.Find(name);
  if (!standIn) throw DriverError("'name' is store, ads, games or analytics");
  if (!cmd.contains("set") && !cmd.contains("call")) throw DriverError("service wants \"set\": {...} or \"call\"");
  Json out{{"name", name}};
  if (cmd.contains("set")) {
    try {
      // A refused setting ends the command with the service's name in the message, and a call in
      // the same command is not made.
      standIn->Apply(cmd["set"]);
    } catch (const SettingError& e) {
      throw DriverError(name + ": " + e.what());
    }
    Json set = Json::array();
    // Only the names of the settings are returned, not their values.
    for (auto& [key, value] : cmd["set"].items()) set.push_back(key);
    out["set"] = set;
  }
  if (cmd.contains("call")) {
    Json answer = Call(name, engine::Driver::RequireString(cmd, "call"));
    // The answer is merged into the top level of the reply, so a resume gives "taken" beside
    // "name".
    for (auto& [k, v] : answer.items()) out[k] = v;
  }
  return out;
}

Json DumpServices() {
  auto* hub = ServiceHub::GetInstance();
  if (!hub) return nullptr;
  Json store = hub->store().Dump();
  if (auto* p = Purchaser::GetInstance())
    store["purchaser"] = {{"isLoad", p->isLoad()},
                          {"initialized", p->IsInitialized()},
                          {"retrying", p->retrying()},
                          {"pendingActions", p->pendingActions()},
                          {"withheld", p->withheld()},
                          {"unanswered", p->unanswered()},
                          {"followUpsRun", FollowUps()}};
  Json ads = hub->ads().Dump();
  if (auto* a = ADManager::GetInstance()) {
    // With a provider of another type the cast gives null, and both reward fields below read
    // false.
    auto* provider = dynamic_cast<MaxContainer*>(a->provider());
    ads["facade"] = {{"isInterstitialTimer", a->isInterstitialTimer()},
                     {"interstitialTimer", a->interstitialTimer()},
                     {"adsFree", a->IsAdsFree()},
                     {"interstitialReady", a->IsinterstitialAdLoad(EInterstitialKind::INTERSTITIAL)},
                     {"rewardReady", provider && provider->IsRewardAdLoaded(ERewardedKind::REWARD)},
                     {"pendingReward", provider && provider->HasPendingReward()},
                     {"isBackFromAds", MaxContainer::isBackFromAds},
                     {"payouts", Payouts()}};
  }
  if (auto* o = AppOpenManager::GetInstance()) ads["appOpen"] = {{"ready", o->IsReady()}, {"timer", o->timer()}};
  if (auto* n = AdmobNativeManager::GetInstance()) {
    // One entry per native ad slot; "requesting" is the reverse of IsRequestEnd, and the headline
    // is null while the slot holds no ad.
    Json natives = Json::object();
    for (const auto& [kind, slot] : n->slots())
      natives[KindName(kind)] = {{"loaded", slot.IsLoad},
                                 {"requesting", !slot.IsRequestEnd},
                                 {"headline", slot.nativeAd ? Json(slot.nativeAd->headline) : Json(nullptr)}};
    ads["native"] = natives;
  }
  Json games = hub->games().Dump();
  if (auto* g = GpgsManager::GetInstance()) games["bLogin"] = g->bLogin();
  if (auto* s = GpgsSaveManager::GetInstance()) games["isOpenWidget"] = s->isOpenWidget;
  Json analytics = hub->analytics().Dump();
  analytics["today"] = WeeklyRetentionIndicator::today;
  analytics["startDay"] = WeeklyRetentionIndicator::startDay.ToIso();
  // The web pages and mails the game handed to the desktop, oldest first.
  return {{"store", store}, {"ads", ads}, {"games", games}, {"analytics", analytics},
          {"links", engine::Device::OpenedUrls()}};
}

}  // namespace
}  // namespace services

// The handlers capture nothing and find the managers when a command arrives, so registering them
// does not need the services object to exist.
void RegisterServicesDriver() {
  auto& d = engine::Driver::Get();
  // A fresh start forgets what the driver's actions did.
  engine::Runtime::AddResetHook([] {
    services::Payouts().clear();
    services::FollowUps().clear();
  });
  d.Register("buy", [](const engine::Json& cmd) { return services::Buy(cmd); });
  d.Register("show_ad", [](const engine::Json& cmd) { return services::ShowAd(cmd); });
  d.Register("service", [](const engine::Json& cmd) { return services::Service(cmd); });
  d.AddDumpSection("services", [] { return services::DumpServices(); });
}
