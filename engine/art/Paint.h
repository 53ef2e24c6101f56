// What fills a shape: one colour, or a linear or radial gradient through colour stops. Gradient
// geometry is given in the same design units as the shapes, so a painter can scale a picture
// without touching its paints.
#pragma once

#include <vector>

#include "engine/art/Color.h"
#include "engine/art/Geometry.h"

namespace engine::art {

struct ColorStop {
  float offset = 0;  // 0..1 along the gradient
  Color color;
};

class Paint {
 public:
  enum class Kind { Solid, Linear, Radial };

  Paint() = default;
  Paint(Color c) : color_(c) {}  // NOLINT: a colour is a paint
  static Paint Solid(Color c) { return Paint(c); }
  static Paint Linear(Point from, Point to, std::vector<ColorStop> stops);
  static Paint Linear(Point from, Color c0, Point to, Color c1) { return Linear(from, to, {{0, c0}, {1, c1}}); }
  // Radial around `centre`; `focus` shifts the bright centre for a lit-sphere look.
  static Paint Radial(Point centre, float radius, std::vector<ColorStop> stops);
  static Paint Radial(Point centre, float radius, Color inner, Color outer) {
    return Radial(centre, radius, {{0, inner}, {1, outer}});
  }

  Kind kind() const { return kind_; }
  // The colour at a design-space point.
  Color At(Point p) const;
  // Multiplies every stop's alpha.
  Paint WithOpacity(float opacity) const;

 private:
  Color Sample(float t) const;
  Kind kind_ = Kind::Solid;
  Color color_;
  Point p0_, p1_;
  float radius_ = 1;
  std::vector<ColorStop> stops_;
};

}  // namespace engine::art
