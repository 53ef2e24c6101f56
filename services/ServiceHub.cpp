#include "services/ServiceHub.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/DontDestroy.h"
#include "scenes/BootHooks.h"
#include "scenes/PopupLoadingTutorial.h"
#include "scenes/PopupManager.h"
#include "services/ADManager.h"
#include "services/AdScreen.h"
#include "services/AdmobNativeManager.h"
#include "services/AppOpenManager.h"
#include "services/FirebaseManager.h"
#include "services/GpgsManager.h"
#include "services/GpgsSaveManager.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalytics.h"
#include "services/LocalGameService.h"
#include "services/LocalStore.h"
#include "services/MaxContainer.h"
#include "services/Purchaser.h"
#include "services/ScenePopupHost.h"
#include "services/WeeklyRetentionIndicator.h"

namespace services {

namespace {

// These are the settings sections and also the names Find knows. A name added here needs a branch
// in Find, because Configure uses the result of Find without a null check.
constexpr const char* kSections[] = {"store", "ads", "games", "analytics"};

// Accepts exactly 86 characters, each a letter, a digit or an underscore; 85 letters fail, and so
// does a key of the right length with a hyphen in it.
bool IsSdkKey(const std::string& key) {
  if (key.size() != 86) return false;
  // The cast to unsigned char is needed because std::isalnum is undefined for negative values,
  // which a plain char can hold for bytes above 127.
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The result is an object on every path, so Configure can ask it for fields without testing its
// type first. An empty path means a run without a settings file and logs nothing.
engine::Json ReadSettings(const std::string& path) {
  if (path.empty()) return engine::Json::object();
  // A settings file is a few lines; a device or a huge file in its place is refused unread.
  auto text = engine::ReadFile(path, size_t{1} << 20);
  if (!text) {
    engine::Log::Error("services settings: cannot read ", path, "; every service keeps its defaults");
    return engine::Json::object();
  }
  engine::Json j = engine::ParseJson(*text);
  if (!j.is_object()) {
    engine::Log::Error("services settings: ", path, " is not a JSON object; every service keeps its defaults");
    return engine::Json::object();
  }
  return j;
}

// The build's settings: ad units and achievement ids (none of them secret).
engine::Json BuildSettingsJson() {
  auto text = engine::Resources::LoadText("ServiceSettings");
  engine::Json j = text ? engine::ParseJson(*text) : engine::Json();
  if (!j.is_object()) {
    engine::Log::Error("ServiceSettings is missing or not a JSON object; ads have no units and achievements no ids");
    return engine::Json::object();
  }
  return j;
}

// The object under key of the build's settings; empty (logged) when it is missing or no object.
engine::Json Section(const engine::Json& build, const char* key) {
  if (build.is_object() && build.contains(key) && build[key].is_object()) return build[key];
  engine::Log::Warning("ServiceSettings: field '", key, "' is missing or not an object");
  return engine::Json::object();
}

// Expects j to be the section's own object; the section argument serves only to name the field in
// the log line.
std::string Text(const engine::Json& j, const char* key, const char* section) {
  if (j.is_object() && j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty())
    return j[key].get<std::string>();
  engine::Log::Warning("ServiceSettings: field '", section, ".", key, "' is missing, empty or not a text; that ad unit shows no ad");
  return {};
}

// A list of the wrong length is refused as a whole and leaves every id empty. With the right
// length, a bad entry blanks only its own slot and the other ids keep their positions.
GpgsManager::Ids IdList(const engine::Json& achievements, const char* key) {
  GpgsManager::Ids ids;
  // Json::value throws on anything but an object, hence the test in front of it.
  const engine::Json list = achievements.is_object() ? achievements.value(key, engine::Json()) : engine::Json();
  if (!list.is_array() || list.size() != ids.size()) {
    engine::Log::Warning("ServiceSettings: field 'achievements.", key, "' is not a list of ", ids.size(),
                         " ids; those achievements are not reported");
    return ids;
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    if (list[i].is_string() && !list[i].get<std::string>().empty()) ids[i] = list[i].get<std::string>();
    else
      engine::Log::Warning("ServiceSettings: field 'achievements.", key, "[", i,
                           "]' is empty or not a text; that achievement is not reported");
  }
  return ids;
}

}  // namespace

ServiceHub::ServiceHub() = default;

ServiceHub::~ServiceHub() {
  ConnectScenes();
  FirebaseManager::GetInstance()->SetSinks(nullptr, nullptr);
  // Both pointers are still null when Configure has not run, so they are tested first.
  if (store_) store_->Detach();
  if (ads_) ads_->Detach();
}

std::string ServiceHub::ProfileFolder() {
  return std::filesystem::path(engine::KeyValueStore::DefaultPath()).parent_path().string();
}

void ServiceHub::Configure(const engine::Json& settings, const std::string& source) {
  const std::string profile = ProfileFolder();
  // The default lies beside the profile folder, not in it: a profile at /data/p1 gives
  // /data/game-service-accounts. Profiles with the same parent folder therefore share their
  // accounts.
  std::string accounts = std::filesystem::path(profile).parent_path().string() + "/game-service-accounts";
  if (settings.contains("accounts_folder")) {
    if (settings["accounts_folder"].is_string() && !settings["accounts_folder"].get<std::string>().empty())
      accounts = settings["accounts_folder"].get<std::string>();
    else
      engine::Log::Warning("services settings ", source, ": field 'accounts_folder' is not a folder name; kept ", accounts);
  }
  store_ = std::make_unique<LocalStore>(profile + "/services/store.json");
  ads_ = std::make_unique<LocalAdNetwork>();
  games_ = std::make_unique<LocalGameService>(accounts);
  analytics_ = std::make_unique<LocalAnalytics>(profile + "/analytics.jsonl");

  // Every key is hidden from the log before anything else can print it.
  if (settings.contains("keys")) {
    if (!settings["keys"].is_object())
      engine::Log::Warning("services settings ", source, ": field 'keys' is not an object; no key read");
    else
      for (auto& [name, value] : settings["keys"].items())
        if (value.is_string() && !value.get<std::string>().empty()) engine::Log::AddSecret(value.get<std::string>());
  }
  // An empty variable counts the same as one that is not set.
  if (const char* env = std::getenv(kAdKeyEnv); env && *env) {
    engine::Log::AddSecret(env);
    adKey_ = env;
  }
  // Read after the environment, so a text under keys.ad_sdk replaces the variable's value. The
  // loop over the keys has already hidden it from the log.
  if (settings.contains("keys") && settings["keys"].is_object() && settings["keys"].contains("ad_sdk") &&
      settings["keys"]["ad_sdk"].is_string())
    adKey_ = settings["keys"]["ad_sdk"].get<std::string>();
  // Having no key is no error here. A malformed key is reported without being printed and then
  // cleared, so Wire passes on an empty one.
  if (!adKey_.empty() && !IsSdkKey(adKey_)) {
    engine::Log::Error("services settings: the ad SDK key (keys.ad_sdk or ", kAdKeyEnv,
                       ") is not 86 letters, digits or '_'; the ad network is not started");
    adKey_.clear();
  }

  // Sections are applied in the order of kSections, whatever their order in the file. A
  // SettingError gives up only the section that raised it, and the next one is still applied.
  for (const char* section : kSections) {
    if (!settings.contains(section)) continue;
    try {
      Find(section)->Apply(settings[section]);
    } catch (const SettingError& e) {
      engine::Log::Error("services settings ", source, ": field '", section, "': ", e.what(), "; section skipped");
    }
  }
  // A second pass finds names that the loop above never asks for: a misspelt "stor" matches
  // neither the two extra keys nor a section, so it had no effect and is reported here.
  for (auto& [key, value] : settings.items()) {
    bool known = key == "keys" || key == "accounts_folder";
    for (const char* section : kSections) known = known || key == section;
    if (!known) engine::Log::Warning("services settings ", source, ": unknown field '", key, "' ignored");
  }
}

// Copes with a missing asset: the build object is then empty, each Section call logs its absence
// and returns an empty object, and all units and ids stay empty.
ServiceHub::BuildSettings ServiceHub::ReadBuildSettings() {
  const engine::Json build = BuildSettingsJson();
  BuildSettings out;
  const engine::Json units = Section(build, "ad_units");
  // The units are filled by position. All of them are strings, so two swapped entries would still
  // compile and give one kind of ad the unit of another.
  out.units = {Text(units, "banner", "ad_units"), Text(units, "interstitial", "ad_units"),
               Text(units, "rewarded", "ad_units"), Text(units, "appopen", "ad_units")};
  out.nativeContinue = Text(units, "native_continue", "ad_units");
  out.nativeExit = Text(units, "native_exit", "ad_units");
  const engine::Json achievements = Section(build, "achievements");
  out.stage = IdList(achievements, "stage");
  out.star = IdList(achievements, "star");
  return out;
}

void ServiceHub::Wire(engine::GameObject& obj) {
  const BuildSettings build = ReadBuildSettings();
  const AdUnits& adUnits = build.units;
  auto* native = obj.AddComponent<AdmobNativeManager>();
  native->Configure(ads_.get(), build.nativeContinue, build.nativeExit);
  auto* facade = obj.AddComponent<ADManager>();
  // The callback looks up the native ad manager when it runs instead of capturing the pointer made
  // above, and does nothing when there is no instance.
  facade->SetProvider(std::make_unique<MaxContainer>(*ads_, adUnits, adKey_, [] {
    if (auto* n = AdmobNativeManager::GetInstance()) n->Init();
  }));
  obj.AddComponent<AppOpenManager>()->SetNetwork(ads_.get());
  obj.AddComponent<AdScreen>()->SetNetwork(ads_.get());

  auto* purchaser = obj.AddComponent<Purchaser>();
  purchaser->SetStore(store_.get());
  // The stand-in signs its receipts; a real store's receipts get their own check here.
  purchaser->SetReceiptCheck(&LocalStore::IsOwnReceipt);

  auto* gpgs = obj.AddComponent<GpgsManager>();
  gpgs->SetService(games_.get());
  gpgs->SetAchievementIds(build.stage, build.star);
  obj.AddComponent<GpgsSaveManager>()->SetService(games_.get());

  ConnectScenes();
  FirebaseManager::GetInstance()->SetSinks(
      [a = analytics_.get()](const std::string& name, const FirebaseManager::Params& params) { a->LogEvent(name, params); },
      [a = analytics_.get()](const std::string& line) { a->CrashLogLine(line); });
  // Started with the services, so that push messages reach their handlers on every run.
  FirebaseManager::GetInstance()->Init(analytics_.get());
}

// The hooks capture nothing, and those that need a manager look it up on each call. They can
// therefore be filled before the managers exist, and without one they do nothing or answer false.
void ServiceHub::ConnectScenes() {
  ScenePopupHost::Install();
  scenes::BootHooks::trackRetention = [] {
    WeeklyRetentionIndicator::SetStartDate();
    WeeklyRetentionIndicator::CheckToday();
  };
  scenes::BootHooks::startStore = [] {
    if (auto* p = Purchaser::GetInstance()) p->Init();
  };
  // One product without information is enough for a false answer. Indices 0 to 7 cover all the
  // items and the first eight packages.
  scenes::BootHooks::storeReady = [] {
    auto* p = Purchaser::GetInstance();
    if (!p) return false;
    for (int i = 0; i < 8; ++i)
      if (!p->GetItems(i) || !p->GetPackageItems(i)) return false;
    return true;
  };
  scenes::BootHooks::startGameService = [] {
    if (auto* g = GpgsManager::GetInstance()) g->InitGPGS();
  };
  // The app-open manager learns only whether the scene is the main one; its answer goes back to
  // the popup host.
  scenes::PopupManager::resumeAds = [](scenes::PopupManager::Scene scene) {
    auto* appOpen = AppOpenManager::GetInstance();
    return appOpen && appOpen->OnResume(scene == scenes::PopupManager::Scene::Main);
  };
  scenes::PopupManager::showAchievements = [] {
    if (auto* g = GpgsManager::GetInstance()) g->ShowAchievementUI();
  };
  scenes::PopupLoadingTutorial::banner = [](bool show) {
    auto* ads = ADManager::GetInstance();
    if (!ads) return;
    if (show) ads->ShowBanner(EBannerKind::BANNER);
    else ads->HideBanner(EBannerKind::BANNER);
  };
}

engine::GameObject* ServiceHub::CreateServiceObjects(const std::string& settingsFile) {
  engine::GameObject* obj = engine::GameObject::Create("Services");
  auto* hub = obj->AddComponent<ServiceHub>();
  hub->Configure(ReadSettings(settingsFile), settingsFile);
  hub->Wire(*obj);
  obj->AddComponent<foundation::DontDestroy>();
  engine::GameObject::DontDestroyOnLoad(obj);
  return obj;
}

// Start calls this as well, so after an earlier explicit call the flag turns the first frame's
// call into a no-op. It is set before the work begins, so a nested call returns too.
void ServiceHub::StartServices() {
  if (servicesStarted_) return;
  servicesStarted_ = true;
  // In the boot's order.
  WeeklyRetentionIndicator::SetStartDate();
  WeeklyRetentionIndicator::CheckToday();
  if (auto* gpgs = GpgsManager::GetInstance()) gpgs->InitGPGS();
  if (auto* purchaser = Purchaser::GetInstance()) purchaser->Init();
}

// Needs Configure to have run, since the four pointers are used unchecked.
void ServiceHub::Update() {
  // In the order of kSections, without looking each up by its name every frame.
  for (StandIn* section : {static_cast<StandIn*>(store_.get()), static_cast<StandIn*>(ads_.get()),
                           static_cast<StandIn*>(games_.get()), static_cast<StandIn*>(analytics_.get())})
    section->Tick();
}

// The pointer remains the hub's property and must not be kept beyond the hub's life.
StandIn* ServiceHub::Find(const std::string& name) {
  if (name == "store") return store_.get();
  if (name == "ads") return ads_.get();
  if (name == "games") return games_.get();
  if (name == "analytics") return analytics_.get();
  return nullptr;
}

}  // namespace services
