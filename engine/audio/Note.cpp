/*
 * Computes an envelope's level from time alone, so samples can be asked for in any order.
 */
#include "engine/audio/Note.h"

#include <algorithm>

namespace engine {

namespace {
// Shortest attack and release: below about a millisecond the step itself is audible.
constexpr float kMinEdge = 0.001f;

float HeldLevel(const Envelope& e, float t) {
  const float a = std::max(e.attack, kMinEdge);
  if (t < a) return t / a;
  t -= a;
  if (e.decay > 0.0f && t < e.decay) {
    const float u = 1.0f - t / e.decay;
    return e.sustain + (1.0f - e.sustain) * u * u;
  }
  return e.sustain;
}
}  // namespace

float Envelope::At(float t, float hold) const {
  if (t <= 0.0f) return 0.0f;
  if (t < hold) return HeldLevel(*this, t);
  const float r = std::max(release, kMinEdge);
  const float u = (t - hold) / r;
  if (u >= 1.0f) return 0.0f;
  const float v = 1.0f - u;
  // The release starts from the level reached at hold, so an early end does not jump: attack 0.1 s
  // and hold 0.05 s fall from 0.5.
  return HeldLevel(*this, hold) * v * v;
}

float Envelope::Total(float hold) const { return std::max(hold, 0.0f) + std::max(release, kMinEdge); }

}  // namespace engine
