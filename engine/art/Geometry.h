// Plain 2D value types for the picture toolkit: points and affine transforms. The toolkit keeps
// its own small types so that it depends on nothing but the standard library and zlib; painters
// draw in design units and a transform maps them onto the image's pixels.
#pragma once

#include <cmath>

namespace engine::art {

struct Point {
  float x = 0, y = 0;
  constexpr Point() = default;
  constexpr Point(float x_, float y_) : x(x_), y(y_) {}
  constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  constexpr Point operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Point&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  Point Normalized() const {
    float l = Length();
    return l > 1e-6f ? Point{x / l, y / l} : Point{};
  }
  // Left-hand perpendicular in a y-down frame.
  constexpr Point Perp() const { return {-y, x}; }
  static constexpr float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
  static constexpr float Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
  static constexpr Point Lerp(Point a, Point b, float t) { return a + (b - a) * t; }
};

inline constexpr float kPi = 3.14159265358979f;
inline float Radians(float degrees) { return degrees * kPi / 180.0f; }

// x' = a*x + c*y + e, y' = b*x + d*y + f.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine Translation(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }
  static Affine Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive degrees turn clockwise on screen (y points down).
  static Affine Rotation(float degrees) {
    float r = Radians(degrees), cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  static Affine RotationAbout(float degrees, Point centre) {
    return Translation(centre.x, centre.y) * Rotation(degrees) * Translation(-centre.x, -centre.y);
  }

  // (this * o) applies o first.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Affine Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * f - d * e) * id, (b * e - a * f) * id};
  }
  // Mean linear scale, used to pick curve detail and stroke widths.
  float MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

}  // namespace engine::art
