// Clips of the interface around the board: buttons, popups, coins, the daily bonus, the star
// chest, the roulette, the season pass and the intro sting. Buttons tick, popups blip upward,
// rewards chime, so the player hears "something good" without looking.
#pragma once

#include "engine/audio/SoundBank.h"

namespace foundation {

class UiSounds {
 public:
  static void Register(engine::SoundBank& bank);
};

}  // namespace foundation
