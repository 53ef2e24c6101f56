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
  uint32_t NextU32();
  // Uniform int in [lo, hi); answers lo when hi <= lo.
  int Range(int lo, int hi);
  // Uniform float in [lo, hi], both ends reachable.
  float Range(float lo, float hi);
  // Uniform float in [0, 1].
  float Value();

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
