// Text measuring for layout and best fit. Measure asks the renderer's fonts, so a label fits by
// the letters it is drawn with; without a font (or with an advance provider plugged in) an
// advance per character in em units stands in (narrow for Latin, full width for CJK and
// Hangul), wrapping at spaces and between any two wide characters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class TextMetrics {
 public:
  // Advance of one code point at a font size, in pixels.
  using AdvanceFn = std::function<float(char32_t cp, float fontSize)>;
  static void SetAdvanceProvider(AdvanceFn fn);
  static float Advance(char32_t cp, float fontSize);
  static float LineHeight(float fontSize) { return fontSize * 1.2f; }
  static float Width(const std::string& utf8, float fontSize);
  // Lines after wrapping to maxWidth (no wrapping when maxWidth <= 0); explicit newlines break.
  static std::vector<std::string> Wrap(const std::string& utf8, float fontSize, float maxWidth);
  static Vec2 Measure(const std::string& utf8, float fontSize, float maxWidth);
  static std::u32string Decode(const std::string& utf8);
  static std::string Encode(const std::u32string& text);
};

}  // namespace engine::ui
