// Clips of the board itself: piece taps, swaps, matches and combos, the special pieces' blasts,
// boosters, missions and the end of a stage. Pitch rises with the size of the event: a plain
// match pops, a combo chimes higher, the big combinations fill the whole range.
#pragma once

#include "engine/audio/SoundBank.h"

namespace foundation {

class BoardSounds {
 public:
  static void Register(engine::SoundBank& bank);
};

}  // namespace foundation
