// Anti-aliased coverage of shapes over a pixel grid: how much of each pixel (0..1) a path
// covers. Paths are scan-converted on eight sub-scanlines per pixel with exact horizontal span
// coverage, which is smooth enough for 128 px sprites and cheap enough to paint hundreds of
// them at start-up. Masks also serve as clips and as the source of blurred shadows.
#pragma once

#include <vector>

#include "engine/art/Path.h"

namespace engine::art {

enum class FillRule { NonZero, EvenOdd };

class CoverageMask {
 public:
  CoverageMask() = default;
  CoverageMask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  float At(int x, int y) const;
  void Set(int x, int y, float v);

  // Adds the coverage of `path` (already in pixel coordinates), keeping the larger value where
  // something is already covered.
  void AddPath(const Path& path, FillRule rule = FillRule::NonZero);
  // Box blur, repeated three times (close to a gaussian of the given radius).
  void Blur(float radius);
  // Multiplies by another mask of the same size.
  void Intersect(const CoverageMask& other);
  void Scale(float factor);
  // Bounding box of covered pixels, inclusive; false when nothing is covered.
  bool Bounds(int& x0, int& y0, int& x1, int& y1) const;
  void Clear();

 private:
  void Touch(int x0, int y0, int x1, int y1);
  int width_ = 0, height_ = 0;
  std::vector<float> cov_;
  // Dirty region, so compositing and blurring skip the empty parts.
  int minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;
};

}  // namespace engine::art
