// The player's coins at the top of a stage popup: a coin counter that the popup registers with
// its host while open, so every grant and payment counts it to the new balance.
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {
class UserGold;
}

namespace popups {

class CoinPurse {
 public:
  static scenes::UserGold& Build(engine::GameObject& root);
};

}  // namespace popups
