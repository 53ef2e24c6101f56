// The player's coins on a popup: a coin counter that the popup registers with its host while
// open, so every grant and payment counts it to the new balance.
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {
class UserGold;
}

namespace popups {

class CoinPurse {
 public:
  // At the top of the screen.
  static scenes::UserGold& Build(engine::GameObject& root);
  // At the bottom of the screen, below the frame of a stage popup, clear of the stage's top panel.
  static scenes::UserGold& BuildBelow(engine::GameObject& root);
  // Inside the popup's own frame, centred at `position` of `parent`.
  static scenes::UserGold& BuildAt(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size);

 private:
  static constexpr float kWidth = 360, kHeight = 100;
  static scenes::UserGold& Fill(engine::GameObject& purse);
};

}  // namespace popups
