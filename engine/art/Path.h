// A shape outline as one or more closed contours of straight segments. Curves are flattened when
// they are added, so the rasterizer only ever sees polygons; the builders cover the shapes the
// game's pictures are made of (circles, ellipses, rounded rectangles and polygons, stars, arcs).
#pragma once

#include <vector>

#include "engine/art/Geometry.h"

namespace engine::art {

class Path {
 public:
  using Contour = std::vector<Point>;

  // Free-form building: each MoveTo starts a contour; contours are always treated as closed.
  Path& MoveTo(Point p);
  Path& LineTo(Point p);
  Path& QuadTo(Point control, Point end, int steps = 12);
  Path& CubicTo(Point c1, Point c2, Point end, int steps = 16);
  // Arc around `centre` from `startDeg` to `endDeg` (clockwise on screen for end > start).
  Path& ArcTo(Point centre, float rx, float ry, float startDeg, float endDeg);
  Path& Close();
  // Appends every contour of `other`.
  Path& Add(const Path& other);
  Path& AddContour(Contour contour);

  static Path Rect(float x, float y, float w, float h);
  static Path RoundRect(float x, float y, float w, float h, float radius);
  static Path Circle(Point centre, float radius);
  static Path Ellipse(Point centre, float rx, float ry);
  // A ring between two radii (filled as a band).
  static Path Ring(Point centre, float outer, float inner);
  static Path Polygon(const std::vector<Point>& points);
  // Polygon with each corner replaced by a curve reaching `radius` along both edges.
  static Path RoundedPolygon(const std::vector<Point>& points, float radius);
  static Path RegularPolygon(Point centre, float radius, int sides, float rotationDeg = 0);
  // A star of `points` tips; rotation 0 puts one tip straight up.
  static Path Star(Point centre, float outer, float inner, int points, float rotationDeg = 0,
                   float cornerRadius = 0);
  // A pie wedge from startDeg to endDeg (0 = right, clockwise).
  static Path Wedge(Point centre, float radius, float startDeg, float endDeg, float innerRadius = 0);
  // The outline of a thick polyline with round joins and caps (all pieces wound alike, so a
  // nonzero fill gives their union).
  static Path StrokeOf(const std::vector<Point>& points, float width, bool closed, bool roundCaps = true);

  Path Transformed(const Affine& t) const;
  const std::vector<Contour>& contours() const { return contours_; }
  bool empty() const { return contours_.empty(); }
  // Bounding box; false when there are no points.
  bool Bounds(float& minX, float& minY, float& maxX, float& maxY) const;

 private:
  Contour& Current();
  std::vector<Contour> contours_;
};

}  // namespace engine::art
