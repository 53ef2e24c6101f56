/*
 * Wraps the sound, analytics, popup and ad services in static calls. Each service is looked up at
 * the moment of the call, and a missing one means silence or a false answer. Only ShowReward keeps
 * something beyond its own call: the payout, held until the ad reports.
 */
#include "rewards/EventPopupKit.h"

#include <memory>

#include "engine/core/Device.h"
#include "foundation/SoundManager.h"
#include "scenes/PopupManager.h"
#include "services/ADManager.h"
#include "services/FirebaseManager.h"
#include "services/LocalAdNetwork.h"
#include "services/ServiceHub.h"

namespace rewards {

void EventPopupKit::Play(Sound s) {
  auto* sound = foundation::SoundManager::GetInstance();
  if (!sound) return;
  // There is no default case, so a newly added Sound stays silent until it gets its own line here.
  switch (s) {
    case Sound::Popup: sound->Play(sound->Popup, 0.5f); break;
    case Sound::PopupShop: sound->Play(sound->PopupShop, 0.5f); break;
    case Sound::ButtonPush: sound->Play(sound->ButtonPush, 0.5f); break;
    case Sound::DailyBonus: sound->Play(sound->DailyBonus, 0.5f); break;
    case Sound::GetCoin: sound->Play(sound->GetCoin, 0.5f); break;
    case Sound::RouletteSpin: sound->Play(sound->RouletteSpin, 0.5f); break;
    case Sound::RouletteItem: sound->Play(sound->RouletteItem, 0.5f); break;
  }
}

void EventPopupKit::Event(const std::string& name) {
  if (auto* analytics = services::FirebaseManager::GetInstance()) analytics->FirebaseLogEvent(name);
}

void EventPopupKit::ShowCoinGain(int coins) {
  scenes::PopupManager* host = scenes::PopupManager::instance();
  if (!host) return;
  host->GetCoin(coins);
  host->GoldRefresh();
}

void EventPopupKit::RefreshCounters() {
  if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->GoldRefresh();
}

bool EventPopupKit::Online() { return engine::Device::NetworkReachable(); }

bool EventPopupKit::AdSdkReady() {
  auto* hub = services::ServiceHub::GetInstance();
  return hub && hub->ads().IsInitialized();
}

bool EventPopupKit::ShowReward(std::function<void()> payout) {
  auto* ads = services::ADManager::GetInstance();
  // False means that nothing was asked; true means only that the request went out, not that an ad
  // was shown or has paid.
  if (!ads) return false;
  // Networks sometimes report a reward twice; the grant runs once.
  auto once = std::make_shared<std::function<void()>>(std::move(payout));
  // The callback may be copied, and the shared pointer makes all copies see the same payout.
  ads->ShowReward(services::ERewardedKind::REWARD, [once] {
    if (!*once) return;
    // Moved out and cleared before it runs, so a report arriving during the payout finds it empty
    // as well. The explicit null is needed because a moved-from std::function is not guaranteed to
    // be empty.
    auto run = std::move(*once);
    *once = nullptr;
    run();
  });
  return true;
}

}  // namespace rewards
