/*
 * Keeps the map's ad button in step with the player's ad cycle. UIUpdate runs at the start and on
 * every update, reads the stored state and sets the look and the count-down from it. The button
 * keeps no copy of that state, so a change made elsewhere shows at the next update.
 */
#include "rewards/WorldMapReward.h"

#include "foundation/PlayerData.h"
#include "popups/SpecialAdCoolDown.h"
#include "rewards/WatchAdContinuously.h"
#include "rewards/WorldMapEventButton.h"
#include "scenes/PopupManager.h"

namespace rewards {

void WorldMapReward::UIUpdate() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  const AdCoinRules rules(cool);
  const engine::DateTime now = engine::Clock::Now();
  // Comes before Resting is asked, so a rest that has run out by now is cleared before the look is
  // chosen.
  rules.Refresh(*player, now);
  const bool resting = AdCoinRules::Resting(*player);
  if (auto* ready = adObjs[0].Get()) ready->SetActive(!resting);
  if (auto* waiting = adObjs[1].Get()) waiting->SetActive(resting);
  if (auto* text = timerInMainScene.Get()) text->SetText(resting ? popups::SpecialAdCoolDown::Label(rules.Remaining(*player, now)) : "");
}

void WorldMapReward::OnclickButton() {
  auto* host = scenes::PopupManager::instance();
  if (!host) return;
  if (engine::GameObject* popup = host->OpenCoinAdPopup())
    if (auto* watch = popup->GetComponent<WatchAdContinuously>()) watch->UIUpdate();
}

WorldMapReward& WorldMapReward::Build(engine::GameObject& parent, engine::Vec2 pos, double cool) {
  WorldMapEventButton look = WorldMapEventButton::Make(parent, kName, pos, "ui.ad", "FreeCoins");
  auto* reward = look.root->AddComponent<WorldMapReward>();
  reward->cool = cool;
  reward->adObjs[0] = look.ready;
  reward->adObjs[1] = look.waiting;
  reward->timerInMainScene = look.timer;
  engine::Handle<WorldMapReward> h(reward);
  look.button->onClick.AddListener([h] {
    if (WorldMapReward* r = h.Get()) r->OnclickButton();
  });
  return *reward;
}

}  // namespace rewards
