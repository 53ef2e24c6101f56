// Seedable random numbers with our own mapping from raw bits to ranges, so that a seed gives the
// same game on every standard library and compiler. Play and effects draw from separate streams:
// a particle's jitter must never change which piece falls next.
#pragma once

#include <cstdint>

namespace engine {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(uint64_t seed);
  // Inline, with the ranges below: a burst of sparks draws a few hundred a frame.
  // PCG32 (XSH RR): small state, good statistics, fully specified output.
  uint32_t NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }
  // Uniform int in [lo, hi); answers lo when hi <= lo.
  int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Multiply-shift keeps the mapping one line and identical everywhere.
    uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(pick));
  }
  // Uniform float in [lo, hi], both ends reachable.
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  // Uniform float in [0, 1].
  float Value() {
    // 24 bits fit a float exactly; dividing by 2^24-1 makes both 0 and 1 reachable.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
  }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

class Random {
 public:
  // The play stream: board refills, shuffles, rewards.
  static RandomStream& Game();
  // The visual stream: particles, jitter, bolt shapes.
  static RandomStream& Visual();
  // Reseeds both (the visual stream from a derived seed).
  static void Seed(uint64_t seed);
  static int Range(int lo, int hi) { return Game().Range(lo, hi); }
  static float Range(float lo, float hi) { return Game().Range(lo, hi); }
  static float Value() { return Game().Value(); }
};

}  // namespace engine
