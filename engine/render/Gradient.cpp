/*
 * Finds the two keys around a parameter and blends them by where it falls between their times.
 * Gradient does this separately for colour and alpha through one template that takes keys in any
 * order, while Curve walks its keys from the front and needs them in rising time.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, V fallback, Get get) {
  if (keys.empty()) return fallback;
  // Keys may arrive out of order after scrolling; evaluate over a sorted copy of their times.
  const K* best0 = nullptr;
  const K* best1 = nullptr;
  for (const K& k : keys) {
    float kt = Clamp01(k.time);
    if (kt <= t && (!best0 || kt >= Clamp01(best0->time))) best0 = &k;
    if (kt >= t && (!best1 || kt < Clamp01(best1->time))) best1 = &k;
  }
  // Before the first key or after the last one only one side exists, and its value is held.
  if (!best0) return get(*best1);
  if (!best1) return get(*best0);
  float t0 = Clamp01(best0->time), t1 = Clamp01(best1->time);
  // When t sits exactly on a key both times are equal, and the division below would be by zero.
  if (t1 - t0 < 1e-6f) return get(*best0);
  return V::Lerp(get(*best0), get(*best1), (t - t0) / (t1 - t0));
}

// Gives a plain float the static Lerp that Sample calls on its value type.
struct Scalar {
  float v;
  static Scalar Lerp(Scalar a, Scalar b, float t) { return {engine::Lerp(a.v, b.v, t)}; }
};

}  // namespace

Gradient Gradient::TwoColors(Color a, Color b) {
  Gradient g;
  g.colorKeys = {{Color{a.r, a.g, a.b, 1}, 0}, {Color{b.r, b.g, b.b, 1}, 1}};
  g.alphaKeys = {{a.a, 0}, {b.a, 1}};
  return g;
}

Color Gradient::Evaluate(float t) const {
  t = Clamp01(t);
  Color c = Sample(colorKeys, t, Color::White(), [](const GradientColorKey& k) { return k.color; });
  Scalar a = Sample(alphaKeys, t, Scalar{1}, [](const GradientAlphaKey& k) { return Scalar{Clamp01(k.alpha)}; });
  return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), a.v};
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 1.f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      return span > 1e-6f ? engine::Lerp(a.value, b.value, (t - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}

}  // namespace engine
