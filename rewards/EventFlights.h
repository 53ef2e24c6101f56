// The coin flights of the daily events: a small burst of coins from where a reward is shown to
// the screen's coin counter (the top bar's coin), each coin a little later than the one before.
#pragma once

#include "engine/core/GameObject.h"

namespace engine::ui {
class RectTransform;
}

namespace rewards {

class EventFlights {
 public:
  static constexpr int kCoins = 5;

  // Under layer (a full-screen root); nothing when from or the counter is missing.
  static void CoinsToCounter(engine::GameObject& layer, const engine::ui::RectTransform* from);
  // The top bar's coin picture of the main scene; null elsewhere.
  static const engine::ui::RectTransform* CoinCounter();
};

}  // namespace rewards
