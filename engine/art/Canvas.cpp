/*
 * Turns paths in design units into pixels of the target image. A path goes through the current
 * transform into a coverage mask, is blurred if it is a shadow or glow, and FillMask then combines
 * mask, clip and paint pixel by pixel. Transforms and clips sit on two independent stacks, so
 * Restore leaves the clip alone and PopClip the transform.
 */
#include "engine/art/Canvas.h"

#include <algorithm>

namespace engine::art {

Canvas::Canvas(Image& target, float designSize) : target_(target) {
  // A 256 pixel wide image with a design size of 128 gets s = 2 on both axes; the height plays no
  // part.
  if (designSize > 0 && target.width() > 0) {
    float s = target.width() / designSize;
    base_ = Affine::Scaling(s, s);
  }
  transform_ = base_;
}

void Canvas::Save() { saved_.push_back(transform_); }

void Canvas::Restore() {
  if (saved_.empty()) return;
  transform_ = saved_.back();
  saved_.pop_back();
}

// The new step is multiplied on the right, so it acts on points first: from an identity base,
// Translate(10, 0) then Scale(2, 2) puts x = 3 at 16.
void Canvas::Translate(float x, float y) { transform_ = transform_ * Affine::Translation(x, y); }
void Canvas::Scale(float sx, float sy) { transform_ = transform_ * Affine::Scaling(sx, sy); }
void Canvas::Rotate(float degrees, Point about) { transform_ = transform_ * Affine::RotationAbout(degrees, about); }

CoverageMask Canvas::Rasterize(const Path& path, FillRule rule) const {
  CoverageMask m(target_.width(), target_.height());
  m.AddPath(path.Transformed(transform_), rule);
  return m;
}

void Canvas::PushClip(const Path& path, FillRule rule) {
  CoverageMask m = Rasterize(path, rule);
  // Each stored clip already includes those below it, so FillMask needs just the top one and
  // popping brings the outer clip back.
  if (!clips_.empty()) m.Intersect(clips_.back());
  clips_.push_back(std::move(m));
}

void Canvas::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Canvas::FillMask(const CoverageMask& mask, const Paint& paint, BlendMode mode) {
  int x0, y0, x1, y1;
  if (!mask.Bounds(x0, y0, x1, y1)) return;
  const CoverageMask* clip = clips_.empty() ? nullptr : &clips_.back();
  bool solid = paint.kind() == Paint::Kind::Solid;
  Color flat = paint.At({0, 0});
  Affine inv = transform_.Inverse();
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float c = mask.At(x, y);
      if (clip) c *= clip->At(x, y);
      if (c <= 0.002f) continue;
      // Gradients are sampled at the pixel centre taken back to design space, so transform_ must
      // still be the one the shape was rasterized with.
      Color col = solid ? flat : paint.At(inv.Apply({x + 0.5f, y + 0.5f}));
      switch (mode) {
        case BlendMode::Normal:
          target_.BlendPixel(x, y, col, c);
          break;
        case BlendMode::Erase:
          target_.ErasePixel(x, y, col.a * c);
          break;
        case BlendMode::Add: {
          Rgba d = target_.GetPixel(x, y);
          float k = col.a * c;
          Color dc = Image::ToColor(d);
          // A clear pixel has no light to add to: half-strength white would give grey at half
          // alpha, while blending gives white at half alpha.
          if (d.a == 0) {
            target_.BlendPixel(x, y, col, c);
            break;
          }
          Color out{std::min(1.0f, dc.r + col.r * k), std::min(1.0f, dc.g + col.g * k),
                    std::min(1.0f, dc.b + col.b * k), std::min(1.0f, dc.a + k * (1 - dc.a))};
          target_.SetPixel(x, y, Image::ToRgba(out));
          break;
        }
      }
    }
  }
}

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule, BlendMode mode) {
  FillMask(Rasterize(path, rule), paint, mode);
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint, BlendMode mode) {
  Path outline;
  for (const Path::Contour& c : path.contours()) outline.Add(Path::StrokeOf(c, width, true));
  Fill(outline, paint, FillRule::NonZero, mode);
}

void Canvas::Line(const std::vector<Point>& points, float width, const Paint& paint, BlendMode mode) {
  Fill(Path::StrokeOf(points, width, false), paint, FillRule::NonZero, mode);
}

void Canvas::Shadow(const Path& path, Point offset, float blur, Color color) {
  Save();
  Translate(offset.x, offset.y);
  CoverageMask m = Rasterize(path, FillRule::NonZero);
  // The mask is in pixels, so a blur of 4 under a scale of 2 becomes 8.
  m.Blur(blur * transform_.MeanScale());
  FillMask(m, color);
  Restore();
}

void Canvas::Glow(const Path& path, float blur, Color color, BlendMode mode) {
  CoverageMask m = Rasterize(path, FillRule::NonZero);
  m.Blur(blur * transform_.MeanScale());
  FillMask(m, color, mode);
}

}  // namespace engine::art
