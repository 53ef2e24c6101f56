// The few sound shapes every game clip is built from (clicks, pops, chimes, whooshes, booms,
// zaps, knocks, clanks), tuned together so the whole set sounds like one game: pitched notes
// come from the C major pentatonic scale, attacks are soft and tails are short.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace foundation {

class SoundShapes {
 public:
  // Step of the C major pentatonic scale from C5 (0 = C5, 5 = C6, -5 = C4 ...).
  static float Pent(int step);

  // A short tick for buttons and taps.
  static void Click(engine::Synth& s, float t, float hz, float gain = 0.5f);
  // A bubbly pop rising to twice its pitch: the sound of pieces leaving the board.
  static void Pop(engine::Synth& s, float t, float hz, float gain = 0.6f, float decay = 0.09f);
  // A bell: fundamental, octave and a slightly sharp twelfth that shimmers.
  static void Chime(engine::Synth& s, float t, float hz, float decay = 0.35f, float gain = 0.4f);
  // Filtered noise swelling and fading, its cutoff gliding from fromHz to toHz.
  static void Whoosh(engine::Synth& s, float t, float len, float fromHz, float toHz,
                     float gain = 0.5f, uint32_t seed = 7);
  // An explosion: low-passed noise with a falling sine thump underneath.
  static void Boom(engine::Synth& s, float t, float len, float gain = 0.8f, uint32_t seed = 11);
  // A laser-like sweep for line and cross bombs.
  static void Zap(engine::Synth& s, float t, float fromHz, float toHz, float len, float gain = 0.45f);
  // A handful of quick high chimes at fixed pseudo-random times.
  static void Sparkle(engine::Synth& s, float t, float len, int count, float gain = 0.2f,
                      uint32_t seed = 3);
  // A hollow wooden knock.
  static void Knock(engine::Synth& s, float t, float hz, float gain = 0.6f, uint32_t seed = 5);
  // A metallic clang from inharmonic partials.
  static void Clank(engine::Synth& s, float t, float hz, float decay = 0.3f, float gain = 0.35f);
  // A burst of band-limited noise: cracks, crunches, sand.
  static void Crack(engine::Synth& s, float t, float len, float lowPass, float highPass,
                    float gain = 0.6f, uint32_t seed = 13);

  // Registers a clip whose recipe writes into a one-shot mono synth, finished at `level`.
  using Recipe = void (*)(engine::Synth&);
  static void Register(engine::SoundBank& bank, const std::string& name, float level, Recipe recipe);
};

}  // namespace foundation
