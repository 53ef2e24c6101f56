// A named picture as the renderers see it: a rectangle of one texture (a whole painted image or
// a cell of an atlas), a pivot, the pixels-per-unit that gives its size in the world, and an
// optional 9-slice border for interface frames. Sprites are made by the SpriteLibrary and live
// until the library is cleared, so draw commands may point at them for the length of a frame.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

using TextureId = uint32_t;  // 0: no texture (solid colour)

// Left, bottom, right, top insets in texture pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
  std::string name;
  TextureId texture = 0;
  // Rectangle in the texture, in pixels from its top-left.
  int x = 0, y = 0, width = 0, height = 0;
  Vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left
  float pixelsPerUnit = 128.f;
  SliceBorder border;

  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace engine
