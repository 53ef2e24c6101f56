// Colour over a 0..1 parameter (along a line, over a particle's life) from separate colour and
// alpha keys, as the effect code rewrites them key by key; and a piecewise-linear curve for
// widths and sizes. Key times and alphas are clamped to [0, 1] when evaluated, because the
// lightning code scrolls key times and writes unclamped alphas.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::White();
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  std::vector<GradientColorKey> colorKeys{{Color::White(), 0}, {Color::White(), 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
  }
  static Gradient TwoColors(Color a, Color b);
  Color Evaluate(float t) const;
};

class Curve {
 public:
  struct Key {
    float time = 0, value = 0;
  };
  std::vector<Key> keys;

  Curve() = default;
  Curve(std::initializer_list<Key> k) : keys(k) {}
  static Curve Constant(float v) { return Curve{{0, v}, {1, v}}; }
  static Curve Linear(float from, float to) { return Curve{{0, from}, {1, to}}; }
  bool empty() const { return keys.empty(); }
  float Evaluate(float t) const;
};

}  // namespace engine
