// Clips of the obstacles and board gadgets: each material gets the sound of its stuff (wood
// knocks, glass clinks, metal clangs, stone and sand crack, water splashes), short enough that
// one obstacle source can take a burst of hits without smearing them together.
#pragma once

#include "engine/audio/SoundBank.h"

namespace foundation {

class ObstacleSounds {
 public:
  static void Register(engine::SoundBank& bank);
};

}  // namespace foundation
