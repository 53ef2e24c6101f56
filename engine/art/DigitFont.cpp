/*
 * Turns short texts into fillable outlines made from polylines on a fixed grid. Outline finds the
 * left edge with Measure, then walks the characters, scales their strokes by height / 6 and widens
 * them through Path::StrokeOf; Draw fills the result on a canvas. Advance, Measure and the shift
 * in Outline share the same spacing numbers, so these have to change together.
 */
#include "engine/art/DigitFont.h"

#include <map>

namespace engine::art {

namespace {

using Strokes = std::vector<std::vector<Point>>;

const std::map<char, Strokes>& Glyphs() {
  // Built once on first use and not changed afterwards, so the references Glyph hands out stay
  // valid. A stroke with a single point, as in ':', is a dot.
  static const std::map<char, Strokes> glyphs = {
      {'0', {{{1, 0}, {3, 0}, {4, 1.2f}, {4, 4.8f}, {3, 6}, {1, 6}, {0, 4.8f}, {0, 1.2f}, {1, 0}}}},
      {'1', {{{0.8f, 1.2f}, {2.2f, 0}, {2.2f, 6}}}},
      {'2', {{{0, 1.3f}, {1, 0}, {3, 0}, {4, 1.2f}, {4, 2.3f}, {0, 6}, {4, 6}}}},
      {'3', {{{0.2f, 0}, {4, 0}, {1.8f, 2.5f}, {2.8f, 2.5f}, {4, 3.6f}, {4, 5}, {3, 6}, {1, 6}, {0, 5.1f}}}},
      {'4', {{{3, 6}, {3, 0}, {0, 4.2f}, {4, 4.2f}}}},
      {'5', {{{4, 0}, {0.4f, 0}, {0.2f, 2.6f}, {2.9f, 2.5f}, {4, 3.5f}, {4, 5}, {3, 6}, {0, 6}}}},
      {'6', {{{3.4f, 0}, {2, 0}, {0, 2.6f}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.6f}, {3, 2.6f}, {1, 2.6f}, {0, 3.6f}}}},
      {'7', {{{0, 0}, {4, 0}, {1.4f, 6}}}},
      {'8', {{{1, 2.8f}, {0.3f, 2}, {0.3f, 0.8f}, {1.1f, 0}, {2.9f, 0}, {3.7f, 0.8f}, {3.7f, 2}, {3, 2.8f},
              {1, 2.8f}, {0, 3.7f}, {0, 5.1f}, {1, 6}, {3, 6}, {4, 5.1f}, {4, 3.7f}, {3, 2.8f}}}},
      {'9', {{{0.6f, 6}, {2, 6}, {4, 3.4f}, {4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2.4f}, {1, 3.4f}, {3, 3.4f}, {4, 2.4f}}}},
      {'+', {{{2, 1.4f}, {2, 4.6f}}, {{0.4f, 3}, {3.6f, 3}}}},
      {'-', {{{0.6f, 3}, {3.4f, 3}}}},
      {'x', {{{0.7f, 1.9f}, {3.3f, 4.5f}}, {{3.3f, 1.9f}, {0.7f, 4.5f}}}},
      {'/', {{{3.6f, 0}, {0.4f, 6}}}},
      {':', {{{2, 1.8f}}, {{2, 4.8f}}}},
      {'.', {{{2, 5.8f}}}},
      {'%', {{{0.8f, 0.8f}}, {{3.2f, 5.2f}}, {{3.6f, 0}, {0.4f, 6}}}},
  };
  return glyphs;
}

// In grid units: 5.4 is the 4-unit grid plus a gap of 1.4, and the narrow characters get a cell of
// 2.6 plus the same gap.
float Advance(char c) { return (c == '1' || c == ':' || c == '.') ? 4.0f : 5.4f; }

}  // namespace

bool DigitFont::Supports(char c) { return Glyphs().count(c) > 0; }

const std::vector<std::vector<Point>>& DigitFont::Glyph(char c) {
  static const Strokes none;
  auto it = Glyphs().find(c);
  return it == Glyphs().end() ? none : it->second;
}

float DigitFont::Measure(std::string_view text, float height) {
  float unit = height / 6.0f, w = 0;
  // At height 12 the unit is 2, so the text 10 measures (4 + 5.4 - 1.4) * 2 = 16.
  for (char c : text) w += Advance(c) * unit;
  // The last glyph has no trailing gap.
  return text.empty() ? 0 : w - 1.4f * unit;
}

Path DigitFont::Outline(std::string_view text, Point origin, float height, TextAlign align, float weight) {
  float unit = height / 6.0f;
  float width = Measure(text, height);
  float x = origin.x - (align == TextAlign::Centre ? width / 2 : align == TextAlign::Right ? width : 0);
  Path out;
  // The shift of -0.7 moves the grid's middle from 2 to 1.3, which is half of the 2.6 cell.
  for (char c : text) {
    // '1' sits centred in its narrower cell.
    float shift = (c == '1' || c == ':' || c == '.') ? -0.7f * unit : 0;
    for (const auto& stroke : Glyph(c)) {
      std::vector<Point> pts;
      for (Point p : stroke) pts.push_back({x + shift + p.x * unit, origin.y + p.y * unit});
      out.Add(Path::StrokeOf(pts, height * weight, false));
    }
    x += Advance(c) * unit;
  }
  return out;
}

void DigitFont::Draw(Canvas& canvas, std::string_view text, Point centre, float height, const Paint& fill,
                     Color outline, float outlineWidth) {
  Point origin{centre.x, centre.y - height / 2};
  if (outline.a > 0 && outlineWidth > 0) {
    // 0.17 is Outline's default weight and must match it. At height 20 an outlineWidth of 2 turns
    // a stroke of 3.4 into 5.4, so 1 unit shows on each side.
    float weight = 0.17f + outlineWidth / height;
    canvas.Fill(Outline(text, origin, height, TextAlign::Centre, weight), outline);
  }
  canvas.Fill(Outline(text, origin, height), fill);
}

}  // namespace engine::art
