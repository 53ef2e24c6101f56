// Colours for painting: straight (not premultiplied) RGBA in floats 0..1, with the small set of
// operations the game's painters use to derive shades from one base hue.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine::art {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  static constexpr Color White(float alpha = 1) { return {1, 1, 1, alpha}; }
  static constexpr Color Black(float alpha = 1) { return {0, 0, 0, alpha}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Towards white / black by t, keeping alpha.
  constexpr Color Lighter(float t) const { return Lerp(*this, White(a), t); }
  constexpr Color Darker(float t) const { return Lerp(*this, Black(a), t); }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine::art
