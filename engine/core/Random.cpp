#include "engine/core/Random.h"

namespace engine {

// PCG32 (XSH RR): small state, good statistics, fully specified output.
void RandomStream::Seed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0x9E3779B97F4A7C15ULL;
  NextU32();
}

uint32_t RandomStream::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int RandomStream::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Multiply-shift keeps the mapping one line and identical everywhere.
  uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(lo + static_cast<int64_t>(pick));
}

float RandomStream::Value() {
  // 24 bits fit a float exactly; dividing by 2^24-1 makes both 0 and 1 reachable.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomStream::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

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
