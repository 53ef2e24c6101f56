// A tiny stroked font for numbers painted into sprites (turn counts, badges, prices): digits and
// a few signs drawn as polylines on a 4 x 6 grid, so no font file is needed. Characters outside
// the set are skipped with a blank advance.
#pragma once

#include <string_view>
#include <vector>

#include "engine/art/Canvas.h"

namespace engine::art {

enum class TextAlign { Left, Centre, Right };

class DigitFont {
 public:
  // Characters the font draws: 0-9 + - x / : . %
  static bool Supports(char c);
  // Strokes of one glyph in grid units (x 0..4, y 0..6, y down); empty for unsupported ones.
  static const std::vector<std::vector<Point>>& Glyph(char c);
  // Width of the text in design units at the given cap height.
  static float Measure(std::string_view text, float height);
  // The text's outline as a fillable path, its baseline box top at `origin.y`.
  static Path Outline(std::string_view text, Point origin, float height, TextAlign align = TextAlign::Centre,
                      float weight = 0.17f);
  // Draws the text centred on `centre` with an optional dark outline behind it.
  static void Draw(Canvas& canvas, std::string_view text, Point centre, float height, const Paint& fill,
                   Color outline = Color::Clear(), float outlineWidth = 0);
};

}  // namespace engine::art
