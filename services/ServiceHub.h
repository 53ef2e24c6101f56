// The services of the run on one kept object: the local stand-ins of the store, the ad network,
// the game service and analytics, and the game-side managers that use them (the ad facade, the
// app-open cool-down, the store's purchaser, sign-in and cloud save, the native ads). The hub
// owns the stand-ins, ticks their answers once a frame, applies their settings (from the
// --services file at start, from the driver later) and shows their state for the dump.
//
// Secrets (the ad network's SDK key, any other service key) come only from the settings file's
// "keys" or the environment (GQ_AD_SDK_KEY); they are registered as log secrets before use and
// never journaled. The build's non-secret settings (ad unit ids, achievement ids) are the
// shipped "ServiceSettings".
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "foundation/Singleton.h"
#include "services/GpgsManager.h"
#include "services/MaxContainer.h"

namespace services {

class LocalAdNetwork;
class LocalAnalytics;
class LocalGameService;
class LocalStore;
class StandIn;

class ServiceHub : public Singleton<ServiceHub> {
 public:
  ServiceHub();
  ~ServiceHub() override;

  // Makes the kept "Services" object; settingsFile may be empty. Call after the player state.
  static engine::GameObject* CreateServiceObjects(const std::string& settingsFile);

  // What the boot asks of the services (retention day, sign-in, the store), once: on the first
  // frame, or earlier where a set-up game forks stage processes, so that none of them pays for it.
  void StartServices();
  void Start() override { StartServices(); }
  void Update() override;

  LocalStore& store() { return *store_; }
  LocalAdNetwork& ads() { return *ads_; }
  LocalGameService& games() { return *games_; }
  LocalAnalytics& analytics() { return *analytics_; }
  // "store", "ads", "games" or "analytics"; null for another name.
  StandIn* Find(const std::string& name);

  // The player's profile folder (where the settings store lives).
  static std::string ProfileFolder();
  static constexpr const char* kAdKeyEnv = "GQ_AD_SDK_KEY";

  // The build's ad units and achievement ids from the text asset "ServiceSettings"; a field that
  // is missing, empty or of the wrong kind stays empty (that unit shows no ad, that achievement is
  // not reported), each with a log line naming it.
  struct BuildSettings {
    AdUnits units;
    std::string nativeContinue, nativeExit;
    GpgsManager::Ids stage{}, star{};
  };
  static BuildSettings ReadBuildSettings();

 private:
  // Makes the stand-ins from the settings (the --services file's object) and applies them.
  void Configure(const engine::Json& settings, const std::string& source);
  void Wire(engine::GameObject& obj);
  // Fills the boot's and the popup host's service hooks.
  static void ConnectScenes();

  std::string adKey_;
  bool servicesStarted_ = false;

  std::unique_ptr<LocalStore> store_;
  std::unique_ptr<LocalAdNetwork> ads_;
  std::unique_ptr<LocalGameService> games_;
  std::unique_ptr<LocalAnalytics> analytics_;
};

}  // namespace services
