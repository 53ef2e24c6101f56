// Anti-aliased drawing onto an Image. Painters work in design units (a block is drawn on a
// 128 x 128 grid whatever its pixel size) through a transform stack, and clip to shapes so
// that highlights, stripes and cracks stay inside the piece they decorate.
#pragma once

#include <vector>

#include "engine/art/CoverageMask.h"
#include "engine/art/Image.h"
#include "engine/art/Paint.h"
#include "engine/art/Path.h"

namespace engine::art {

enum class BlendMode {
  Normal,  // source over
  Erase,   // removes alpha where the shape covers (paint alpha sets how much)
  Add,     // adds light; for glows and sparkles
};

class Canvas {
 public:
  // `designSize` is the width in design units that maps onto the image's width.
  explicit Canvas(Image& target, float designSize = 0);

  Image& image() { return target_; }
  const Affine& transform() const { return transform_; }

  void Save();
  void Restore();
  void Translate(float x, float y);
  void Scale(float sx, float sy);
  void Rotate(float degrees, Point about);
  void SetTransform(const Affine& t) { transform_ = t; }

  // Later drawing is limited to the shape (intersected with any clip already set).
  void PushClip(const Path& path, FillRule rule = FillRule::NonZero);
  void PopClip();

  void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero,
            BlendMode mode = BlendMode::Normal);
  // Outlines every contour of the path (as a closed loop) with round joins.
  void Stroke(const Path& path, float width, const Paint& paint, BlendMode mode = BlendMode::Normal);
  // An open polyline with round caps.
  void Line(const std::vector<Point>& points, float width, const Paint& paint, BlendMode mode = BlendMode::Normal);
  void Line(Point a, Point b, float width, const Paint& paint) { Line({a, b}, width, paint); }
  // A soft copy of the shape, offset and blurred (design units), drawn in one colour.
  void Shadow(const Path& path, Point offset, float blur, Color color);
  // A soft halo: the shape blurred and drawn additively or over.
  void Glow(const Path& path, float blur, Color color, BlendMode mode = BlendMode::Normal);

  void FillCircle(Point c, float r, const Paint& paint) { Fill(Path::Circle(c, r), paint); }
  void StrokeCircle(Point c, float r, float width, const Paint& paint) {
    Fill(Path::Ring(c, r + width / 2, r - width / 2), paint);
  }
  void FillEllipse(Point c, float rx, float ry, const Paint& paint) { Fill(Path::Ellipse(c, rx, ry), paint); }
  void FillRoundRect(float x, float y, float w, float h, float r, const Paint& paint) {
    Fill(Path::RoundRect(x, y, w, h, r), paint);
  }
  void StrokeRoundRect(float x, float y, float w, float h, float r, float width, const Paint& paint) {
    Stroke(Path::RoundRect(x, y, w, h, r), width, paint);
  }
  void FillPolygon(const std::vector<Point>& pts, const Paint& paint) { Fill(Path::Polygon(pts), paint); }
  void FillStar(Point c, float outer, float inner, int points, const Paint& paint, float rotation = 0) {
    Fill(Path::Star(c, outer, inner, points, rotation), paint);
  }

  // Composites a mask in pixel space; `paint` is evaluated in design space.
  void FillMask(const CoverageMask& mask, const Paint& paint, BlendMode mode = BlendMode::Normal);

 private:
  CoverageMask Rasterize(const Path& path, FillRule rule) const;

  Image& target_;
  Affine base_;
  Affine transform_;
  std::vector<Affine> saved_;
  std::vector<CoverageMask> clips_;
};

}  // namespace engine::art
