// The two music loops: the world map's (relaxed, 96 beats a minute, 10 s) and the stage's
// (brighter, 120 beats a minute, 16 s). Both are a chord progression with pad, bass, an
// arpeggio or tune and light drums, rendered as stereo loops whose note tails wrap round, so
// the track repeats without a seam.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace foundation {

class GameMusic {
 public:
  static engine::AudioClip MainMap(engine::ClipDetail detail = engine::ClipDetail::Samples);
  static engine::AudioClip Stage(engine::ClipDetail detail = engine::ClipDetail::Samples);
  static void Register(engine::SoundBank& bank);
};

}  // namespace foundation
