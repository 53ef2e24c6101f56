/*
 * Finds the segment that holds the time and blends its two keys; times outside the keys give the
 * nearest end value, so keys must be in ascending time.
 */
#include "presentation/FlatCurve.h"

namespace presentation {

float FlatCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (t - a.time) / span;
    // From 0.6 at 0 to 1.2 at 0.4, a time of 0.1 gives s = 0.25 and a value of about 0.69.
    return a.value + (b.value - a.value) * s * s * (3.f - 2.f * s);
  }
  return keys.back().value;
}

}  // namespace presentation
