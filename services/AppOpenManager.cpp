/*
 * Times the gap between app-open ads and settles what a return to the app does. Update counts down
 * only while not ready, and ResetTimer starts the wait again.
 */
#include "services/AppOpenManager.h"

#include "engine/core/Runtime.h"
#include "foundation/PlayerData.h"
#include "services/AdNetwork.h"
#include "services/MaxContainer.h"

namespace services {

void AppOpenManager::Update() {
  if (isReady) return;
  timer_ -= engine::Runtime::Get().unscaledDeltaTime;
  if (timer_ < 0) {
    timer_ = cycle;
    isReady = true;
  }
}

void AppOpenManager::ResetTimer() {
  timer_ = cycle;
  isReady = false;
  MaxContainer::isBackFromAds = false;
}

// The play scene never starts a load here; only the main scene does, and that ad can serve a later
// return.
bool AppOpenManager::OnResume(bool mainScene) {
  auto* player = foundation::PlayerData::GetInstance();
  const bool adsFree = player && player->IsAdsFree();
  if (mainScene && adsFree) return false;
  if (MaxContainer::isBackFromAds) {
    ResetTimer();
    return true;
  }
  if (adsFree || !isReady || !network_) return false;
  const std::string& unit = MaxContainer::AppOpenAdUnitId;
  if (!network_->IsReady(AdFormat::AppOpen, unit)) {
    if (mainScene) network_->Load(AdFormat::AppOpen, unit);
    return false;
  }
  // The reset also clears isBackFromAds, so it comes before Show, which may lead to that flag
  // being set.
  ResetTimer();
  network_->Show(AdFormat::AppOpen, unit, "AppOpen");
  return true;
}

}  // namespace services
