/*
 * Builds gradients and evaluates paints at a point. The factories sort the stops and turn a
 * gradient without stops into a solid paint, so Sample, which At calls just for gradients, can
 * read the first and last stop unchecked.
 */
#include "engine/art/Paint.h"

#include <algorithm>

namespace engine::art {

Paint Paint::Linear(Point from, Point to, std::vector<ColorStop> stops) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.p0_ = from;
  p.p1_ = to;
  p.stops_ = std::move(stops);
  // Stable, so two stops at one offset keep their given order and make a hard colour edge.
  std::stable_sort(p.stops_.begin(), p.stops_.end(), [](auto& a, auto& b) { return a.offset < b.offset; });
  if (p.stops_.empty()) p.kind_ = Kind::Solid;
  return p;
}

Paint Paint::Radial(Point centre, float radius, std::vector<ColorStop> stops) {
  Paint p = Linear(centre, centre, std::move(stops));
  // Without stops Linear has already fallen back to Solid, which must stay.
  if (p.kind_ == Kind::Linear) p.kind_ = Kind::Radial;
  p.radius_ = std::max(radius, 1e-4f);
  return p;
}

Color Paint::Sample(float t) const {
  if (t <= stops_.front().offset) return stops_.front().color;
  if (t >= stops_.back().offset) return stops_.back().color;
  for (size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].offset) {
      float span = stops_[i].offset - stops_[i - 1].offset;
      float u = span > 0 ? (t - stops_[i - 1].offset) / span : 1;
      return Color::Lerp(stops_[i - 1].color, stops_[i].color, u);
    }
  }
  return stops_.back().color;
}

Color Paint::At(Point p) const {
  switch (kind_) {
    case Kind::Solid:
      return color_;
    case Kind::Linear: {
      Point d = p1_ - p0_;
      float len2 = Point::Dot(d, d);
      // Projects p onto the gradient line: from (0, 0) to (10, 0), p = (2.5, 7) gives 25 / 100 =
      // 0.25.
      float t = len2 > 0 ? Point::Dot(p - p0_, d) / len2 : 0;
      return Sample(t);
    }
    case Kind::Radial:
      return Sample((p - p0_).Length() / radius_);
  }
  return color_;
}

Paint Paint::WithOpacity(float opacity) const {
  Paint p = *this;
  p.color_.a *= opacity;
  for (ColorStop& s : p.stops_) s.color.a *= opacity;
  return p;
}

}  // namespace engine::art
