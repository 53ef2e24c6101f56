// Turns a string and its style into a picture: glyphs from the font library through SDL_ttf
// (which needs no display), an outline drawn under the fill, lines broken at '\n' (and at the
// box width when wrapping) and aligned. Without fonts the built-in digits draw numbers, so
// counters still read. Backends cache what this makes; it is never called per frame per text.
#pragma once

#include <string>

#include "engine/art/Image.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextRasterizer {
 public:
  // The text's picture; `wrapWidth` > 0 breaks lines at that many pixels when style.wrap is set.
  static art::Image Rasterize(const std::string& text, const TextStyle& style, int wrapWidth = 0);
  // Where a picture of w x h goes in the box by the style's alignment (screen pixels, y up).
  static Rect Place(const Rect& box, int w, int h, const TextStyle& style);
  // Cache key of a text as drawn.
  static std::string Key(const std::string& text, const TextStyle& style, int wrapWidth);
  // The fallback: digits and a few signs in blocks, for when no font exists.
  static art::Image BuiltinDigits(const std::string& text, const TextStyle& style);
};

}  // namespace engine
