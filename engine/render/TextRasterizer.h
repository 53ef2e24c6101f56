// Turns a string and its style into a picture: glyphs from the font library through SDL_ttf
// (which needs no display), an outline drawn under the fill, lines broken at '\n' (and at the
// box width when wrapping) and aligned. Without fonts the built-in digits draw numbers, so
// counters still read. Backends cache what this makes; it is never called per frame per text.
#pragma once

#include <string>
#include <vector>

#include "engine/art/Image.h"
#include "engine/render/DrawList.h"

namespace engine {

// The size of a text as Rasterize draws it, without drawing it.
struct TextExtent {
  int width = 0;      // the picture's width, outline included
  int height = 0;     // the picture's height, outline included
  int inkWidth = 0;   // the widest line's letters
  int lineSkip = 0;   // one line's advance
  int lines = 0;
  bool measured = false;  // false: no font, the built-in digits draw it
};

class TextRasterizer {
 public:
  static TextExtent Measure(const std::string& text, const TextStyle& style, int wrapWidth = 0);
  // The text's picture; `wrapWidth` > 0 breaks lines at that many pixels when style.wrap is set.
  static art::Image Rasterize(const std::string& text, const TextStyle& style, int wrapWidth = 0);
  // Where a picture of w x h goes in the box by the style's alignment (screen pixels, y up).
  static Rect Place(const Rect& box, int w, int h, const TextStyle& style);
  // Cache key of a text as drawn.
  static std::string Key(const std::string& text, const TextStyle& style, int wrapWidth);
  // One line's runs as they are drawn, left to right, each as its font is handed it (an Arabic
  // run in reading order, its font shapes it right to left).
  static std::vector<std::string> DrawnRuns(const std::string& line);
  // The fallback: digits and a few signs in blocks, for when no font exists.
  static art::Image BuiltinDigits(const std::string& text, const TextStyle& style);
};

}  // namespace engine
