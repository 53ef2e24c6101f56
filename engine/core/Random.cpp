/*
 * Seeds the generator and holds two process-wide streams, built on first use from fixed seeds.
 */
#include "engine/core/Random.h"

namespace engine {

void RandomStream::Seed(uint64_t seed) {
  state_ = 0;
  // Kept odd, as the generator needs for its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0x9E3779B97F4A7C15ULL;
  NextU32();
}

RandomStream& Random::Game() {
  static RandomStream s(1);
  return s;
}

RandomStream& Random::Visual() {
  static RandomStream s(2);
  return s;
}

void Random::Seed(uint64_t seed) {
  Game().Seed(seed);
  Visual().Seed(seed * 0x2545F4914F6CDD1DULL + 7);
}

}  // namespace engine
