/*
 * Outlines are built here as lists of points. The drawing calls append to the last contour and
 * turn curves into short straight segments at once, so nothing can be refined later. The shape
 * builders either use those calls or pass finished point lists to AddContour. Winding carries
 * meaning: Ring reverses its inner contour to cut a hole, while StrokeOf winds all its pieces
 * alike so that overlaps merge. Transformed and Bounds see only the flattened points, so enlarging
 * a path enlarges its segments too.
 */
#include "engine/art/Path.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

namespace {

// Generous detail: pictures are often painted at twice their design size.
int CurveSteps(float radius) { return std::clamp(static_cast<int>(radius * 3.0f), 32, 256); }

// Shoelace sum over the edges; the modulo adds the edge from the last point back to the first.
// Only the sign matters to AddOriented, and it flips when the point order is reversed.
float SignedArea(const Path::Contour& c) {
  float s = 0;
  for (size_t i = 0, n = c.size(); i < n; ++i) s += Point::Cross(c[i], c[(i + 1) % n]);
  return s * 0.5f;
}

// Every contour of a stroke is wound the same way, so nonzero filling unions them.
void AddOriented(Path& path, Path::Contour c) {
  // One or two points enclose no area, so such pieces are dropped.
  if (c.size() < 3) return;
  if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
  path.AddContour(std::move(c));
}

}  // namespace

// Lets a path start with LineTo or a curve without a MoveTo. The reference points into contours_,
// so it must not be kept across a call that adds a contour.
Path::Contour& Path::Current() {
  if (contours_.empty()) contours_.emplace_back();
  return contours_.back();
}

Path& Path::MoveTo(Point p) {
  contours_.push_back({p});
  return *this;
}

Path& Path::LineTo(Point p) {
  Current().push_back(p);
  return *this;
}

// The start point is already in the contour, so counting begins at 1 and exactly `steps` points
// are added; the last has t = 1 and lands on `end`.
Path& Path::QuadTo(Point control, Point end, int steps) {
  Contour& c = Current();
  // With no earlier point to start from, the control point stands in as the start, but it is not
  // itself added.
  Point start = c.empty() ? control : c.back();
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps, u = 1 - t;
    c.push_back(start * (u * u) + control * (2 * u * t) + end * (t * t));
  }
  return *this;
}

Path& Path::CubicTo(Point c1, Point c2, Point end, int steps) {
  Contour& c = Current();
  Point start = c.empty() ? c1 : c.back();
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps, u = 1 - t;
    c.push_back(start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + end * (t * t * t));
  }
  return *this;
}

Path& Path::ArcTo(Point centre, float rx, float ry, float startDeg, float endDeg) {
  Contour& c = Current();
  float span = endDeg - startDeg;
  // A full turn's step count is scaled by the part of the turn covered: radius 20 gives 60 steps
  // for a circle and 15 for 90 degrees. fabs lets an arc run backwards, as Wedge's inner edge
  // does.
  int steps = std::max(2, static_cast<int>(CurveSteps(std::max(rx, ry)) * std::fabs(span) / 360.0f));
  // Both ends are included, so the first arc point is joined by a straight line to whatever the
  // contour already holds. RoundRect gets its sides this way.
  for (int i = 0; i <= steps; ++i) {
    float a = Radians(startDeg + span * i / steps);
    c.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return *this;
}

// Adds no point and ends nothing: a LineTo after it still extends the same contour.
Path& Path::Close() { return *this; }

Path& Path::Add(const Path& other) {
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
  return *this;
}

Path& Path::AddContour(Contour contour) {
  contours_.push_back(std::move(contour));
  return *this;
}

Path Path::Rect(float x, float y, float w, float h) {
  return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::RoundRect(float x, float y, float w, float h, float radius) {
  // Corners may not take more than half the shorter side: 100 by 40 with radius 30 gets radius 20,
  // which makes the short ends half circles.
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0) return Rect(x, y, w, h);
  Path p;
  p.MoveTo({x + r, y});
  p.ArcTo({x + w - r, y + r}, r, r, -90, 0);
  p.ArcTo({x + w - r, y + h - r}, r, r, 0, 90);
  p.ArcTo({x + r, y + h - r}, r, r, 90, 180);
  p.ArcTo({x + r, y + r}, r, r, 180, 270);
  return p;
}

Path Path::Circle(Point centre, float radius) { return Ellipse(centre, radius, radius); }

Path Path::Ellipse(Point centre, float rx, float ry) {
  Path p;
  int steps = CurveSteps(std::max(rx, ry));
  Contour c;
  c.reserve(steps);
  // Stops one step before the full turn, because that point would repeat the first one.
  for (int i = 0; i < steps; ++i) {
    float a = 2 * kPi * i / steps;
    c.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  p.AddContour(std::move(c));
  return p;
}

Path Path::Ring(Point centre, float outer, float inner) {
  Path p = Circle(centre, outer);
  Contour in = Circle(centre, inner).contours_[0];
  // The inner circle now winds against the outer one, so under nonzero filling the two cancel
  // inside it and leave the hole.
  std::reverse(in.begin(), in.end());
  p.AddContour(std::move(in));
  return p;
}

Path Path::Polygon(const std::vector<Point>& points) {
  Path p;
  p.AddContour(points);
  return p;
}

Path Path::RoundedPolygon(const std::vector<Point>& points, float radius) {
  size_t n = points.size();
  if (n < 3 || radius <= 0) return Polygon(points);
  Path p;
  for (size_t i = 0; i < n; ++i) {
    Point prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
    float lin = (cur - prev).Length(), lout = (next - cur).Length();
    // Each corner takes at most 45% of an edge, so the curves at its two ends cannot meet. On an
    // edge of 10, a radius of 8 is cut to 4.5 and 1 stays straight.
    float t = std::min({radius, lin * 0.45f, lout * 0.45f});
    Point a = cur + (prev - cur).Normalized() * t;
    Point b = cur + (next - cur).Normalized() * t;
    if (i == 0) p.MoveTo(a); else p.LineTo(a);
    // The curve starts at `a`, the point just added, and is pulled towards the corner, which is
    // never reached.
    p.QuadTo(cur, b, 8);
  }
  return p;
}

Path Path::RegularPolygon(Point centre, float radius, int sides, float rotationDeg) {
  std::vector<Point> pts;
  for (int i = 0; i < sides; ++i) {
    // Angle 0 points right and y grows downwards, so taking off 90 degrees puts the first vertex
    // at the top.
    float a = Radians(rotationDeg - 90 + 360.0f * i / sides);
    pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return Polygon(pts);
}

Path Path::Star(Point centre, float outer, float inner, int points, float rotationDeg, float cornerRadius) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    // Tips and notches alternate, so the step is half the angle between tips: five points give 36
    // degrees per vertex and 72 per tip.
    float a = Radians(rotationDeg - 90 + 180.0f * i / points);
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return cornerRadius > 0 ? RoundedPolygon(pts, cornerRadius) : Polygon(pts);
}

Path Path::Wedge(Point centre, float radius, float startDeg, float endDeg, float innerRadius) {
  Path p;
  if (innerRadius <= 0) {
    p.MoveTo(centre);
  } else {
    p.MoveTo({centre.x + innerRadius * std::cos(Radians(endDeg)), centre.y + innerRadius * std::sin(Radians(endDeg))});
    // The inner edge runs from end to start and the outer edge then runs from start to end, so the
    // outline goes round the band once without crossing itself.
    p.ArcTo(centre, innerRadius, innerRadius, endDeg, startDeg);
  }
  p.ArcTo(centre, radius, radius, startDeg, endDeg);
  return p;
}

// The stroke is a pile of overlapping pieces, one quad per segment plus the joins. No points or no
// width gives an empty path, and a single point becomes a dot whatever roundCaps says.
Path Path::StrokeOf(const std::vector<Point>& points, float width, bool closed, bool roundCaps) {
  Path out;
  size_t n = points.size();
  if (n == 0 || width <= 0) return out;
  float hw = width * 0.5f;
  auto dot = [&](Point c) { AddOriented(out, Circle(c, hw).contours_[0]); };
  if (n == 1) {
    dot(points[0]);
    return out;
  }
  // Four points make three segments when open and four when closed, the last one returning to the
  // first point.
  size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    Point a = points[i], b = points[(i + 1) % n];
    Point nrm = (b - a).Normalized().Perp() * hw;
    // Repeated points give a segment without direction, which has no quad to draw.
    if (nrm == Point{}) continue;
    AddOriented(out, {a + nrm, b + nrm, b - nrm, a - nrm});
  }
  // Joins: a round cap on every inner vertex keeps corners full whatever their angle.
  for (size_t i = 0; i < n; ++i) {
    bool end = !closed && (i == 0 || i == n - 1);
    if (end && !roundCaps) continue;
    if (!end) {
      Point prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
      Point d1 = (cur - prev).Normalized(), d2 = (next - cur).Normalized();
      // Nearly straight joins only need a bevel triangle to close the outer gap.
      if (Point::Dot(d1, d2) > 0.97f) {
        // A dot product above 0.97 means a turn of less than about 14 degrees. The gap opens on
        // one side only, depending on the turn, so both sides get a triangle and the spare one
        // vanishes in the union.
        Point n1 = d1.Perp() * hw, n2 = d2.Perp() * hw;
        AddOriented(out, {cur, cur + n1, cur + n2});
        AddOriented(out, {cur, cur - n1, cur - n2});
        continue;
      }
    }
    dot(points[i]);
  }
  return out;
}

Path Path::Transformed(const Affine& t) const {
  Path p;
  p.contours_ = contours_;
  // A mirroring transform flips the winding of all contours together, so holes stay holes.
  for (Contour& c : p.contours_)
    for (Point& pt : c) pt = t.Apply(pt);
  return p;
}

// With no points the four outputs are left untouched, so check the result first. A path holding
// only empty contours also returns false.
bool Path::Bounds(float& minX, float& minY, float& maxX, float& maxY) const {
  bool any = false;
  for (const Contour& c : contours_)
    for (const Point& p : c) {
      if (!any) { minX = maxX = p.x; minY = maxY = p.y; any = true; continue; }
      minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
  return any;
}

}  // namespace engine::art
