// An RGBA8 picture in memory, row-major from the top-left, with straight alpha (what PNG stores).
// Every sprite of the game is painted into one of these at start-up and later packed into
// atlases, so the class keeps to plain pixel access, source-over blending and copying.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/art/Color.h"

namespace engine::art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
};

class Image {
 public:
  Image() = default;
  // A transparent picture; negative sizes count as 0.
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<Rgba>& pixels() const { return pixels_; }
  std::vector<Rgba>& pixels() { return pixels_; }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Outside the picture: transparent black, and writes are ignored.
  Rgba GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba value);
  // Source-over blend of `color` whose alpha is further scaled by `coverage` (0..1).
  void BlendPixel(int x, int y, const Color& color, float coverage = 1.0f);
  // Removes `amount` (0..1) of the pixel's alpha.
  void ErasePixel(int x, int y, float amount);
  void Fill(Rgba value);
  // Source-over copy of `src` with its top-left at (x, y), clipped to this picture.
  void Draw(const Image& src, int x, int y);
  // Plain copy (no blending) of `src` with its top-left at (x, y).
  void Copy(const Image& src, int x, int y);
  // Box-filtered copy scaled to the given size.
  Image Resized(int width, int height) const;
  // Number of pixels whose alpha is above `threshold`.
  int CountOpaque(uint8_t threshold = 0) const;

  static Rgba ToRgba(const Color& c);
  static Color ToColor(Rgba c);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace engine::art
