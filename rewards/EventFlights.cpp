/*
 * Finds the coin counter by object name and launches one flight per coin from the given picture
 * towards it.
 */
#include "rewards/EventFlights.h"

#include "engine/ui/RectTransform.h"
#include "rewards/RewardFlight.h"

namespace rewards {

const engine::ui::RectTransform* EventFlights::CoinCounter() {
  engine::GameObject* top = engine::GameObject::Find("TopBar");
  engine::GameObject* coin = top ? top->FindChild("CoinIcon") : nullptr;
  return coin ? coin->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void EventFlights::CoinsToCounter(engine::GameObject& layer, const engine::ui::RectTransform* from) {
  const engine::ui::RectTransform* to = CoinCounter();
  // The time grows with i, from 0.6 for the first coin to 0.6 + 0.08 * 4 = 0.92 for the fifth.
  for (int i = 0; i < kCoins; ++i)
    RewardFlight::Launch(layer, "ui.coin", {70, 70}, from, to, 0.6f + 0.08f * static_cast<float>(i), RewardFlight::Path::Swing,
                         nullptr);
}

}  // namespace rewards
