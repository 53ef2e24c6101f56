/*
 * Drives the wheel's world-map button from the player's stored spins. Start settles the stamp of a
 * new player; then Start and each Update go through Show, which lets RouletteRules refresh the
 * flags and switches between the two looks by the seconds left. A tap passes the free-spin flag to
 * the popup host.
 */
#include "rewards/RouletteStatus.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/PlayerData.h"
#include "popups/SpecialAdCoolDown.h"
#include "rewards/WorldMapEventButton.h"
#include "scenes/PopupManager.h"

namespace rewards {

void RouletteStatus::Start() {
  if (auto* player = foundation::PlayerData::GetInstance()) RouletteRules(CoolTime).InitStamp(*player, engine::Clock::Now());
  Show();
}

void RouletteStatus::Update() { Show(); }

void RouletteStatus::Show() {
  auto* player = foundation::PlayerData::GetInstance();
  // Refresh also clears expired flags in the player, so this call does more than read. Without a
  // player the ready look is shown.
  remaining_ = player ? RouletteRules(CoolTime).Refresh(*player, engine::Clock::Now()) : 0;
  const bool waiting = remaining_ > 0;
  if (auto* ready = enableRewardButton.Get()) ready->SetActive(!waiting);
  if (auto* wait = disableRewardButton.Get()) wait->SetActive(waiting);
  if (auto* text = timeText.Get()) text->SetText(waiting ? popups::SpecialAdCoolDown::Label(remaining_) : "");
}

void RouletteStatus::OnClickButton() {
  auto* host = scenes::PopupManager::instance();
  auto* player = foundation::PlayerData::GetInstance();
  if (host && player) host->OnClickRoulette(player->IsDailyRoulette());
}

RouletteStatus& RouletteStatus::Build(engine::GameObject& parent, engine::Vec2 pos, double coolTime) {
  WorldMapEventButton look = WorldMapEventButton::Make(parent, kName, pos, "ui.roulette.segment.1", "Roulette");
  auto* status = look.root->AddComponent<RouletteStatus>();
  status->CoolTime = coolTime;
  status->enableRewardButton = look.ready;
  status->disableRewardButton = look.waiting;
  status->timeText = look.timer;
  // The listener holds a handle, so a tap does nothing once the component is gone.
  engine::Handle<RouletteStatus> h(status);
  look.button->onClick.AddListener([h] {
    if (RouletteStatus* s = h.Get()) s->OnClickButton();
  });
  return *status;
}

}  // namespace rewards
