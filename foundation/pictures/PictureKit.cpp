/*
 * Holds the drawing helpers and picture names that the painters share. A painter turns a colour
 * index into a path and a base colour, hands both to the gem, emblem or mark helper, and is itself
 * passed to one of the two register functions, which wrap it in a callback that opens a canvas on
 * the catalogue's image. Sizes are in design units, so the same painter serves several pixel
 * sizes. Helpers that clip or rotate undo it before returning, and nothing is remembered between
 * calls.
 */
#include "foundation/pictures/PictureKit.h"

#include <algorithm>
#include <cmath>

namespace foundation::pictures {

using engine::art::Affine;
using engine::art::ColorStop;

// An index outside 0 to 6 reads as NONE instead of running off the table. The order must stay in
// step with PieceColor and PieceShape, which use the same index.
const char* ColorName(int color) {
  static const char* names[] = {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE", "NONE"};
  return (color >= 0 && color <= 6) ? names[color] : "NONE";
}

// BlockName("FISH", 3, 1) gives block.FISH.BLUE.1.
std::string BlockName(std::string_view id, int color, int hp) {
  return "block." + std::string(id) + "." + ColorName(color) + "." + std::to_string(hp);
}

std::string MissionName(std::string_view id, int color) {
  return "mission." + std::string(id) + "." + ColorName(color);
}

Color PieceColor(int color) {
  static const Color colors[] = {Color::Hex(0xE8343A), Color::Hex(0xFFC21A), Color::Hex(0x34B94A),
                                 Color::Hex(0x2C86F0), Color::Hex(0x9A48E0), Color::Hex(0xFF7A12),
                                 Color::Hex(0xB8B8C4)};
  // Out-of-range indices share the grey of NONE.
  return colors[(color >= 0 && color <= 6) ? color : 6];
}

Path PieceShape(int color) {
  switch (color) {
    case 0:  // red: round gem
      return Path::Circle({64, 64}, 49);
    case 1:  // yellow: star
      return Path::Star({64, 67}, 58, 29, 5, 0, 8);
    case 2: {  // green: leaf
      Path p;
      p.MoveTo({18, 110});
      p.CubicTo({16, 52}, {50, 16}, {110, 18});
      p.CubicTo({112, 76}, {78, 112}, {18, 110});
      return p;
    }
    case 3: {  // blue: drop
      Path p;
      p.MoveTo({64, 8});
      p.CubicTo({72, 28}, {106, 50}, {106, 76});
      // The arc starts at (106, 76), where the curve before it ended, and sweeps through the
      // bottom to (22, 76), so the outline has no gap.
      p.ArcTo({64, 76}, 42, 42, 0, 180);
      p.CubicTo({22, 50}, {56, 28}, {64, 8});
      return p;
    }
    case 4:  // purple: triangle
      return Path::RoundedPolygon({{64, 10}, {118, 108}, {10, 108}}, 16);
    case 5: {  // orange: flower, one outline so the rim follows the petals
      Path::Contour pts;
      // A step every 2.5 degrees keeps the curve smooth. The absolute cosine of 3a peaks six times
      // in a turn, giving six petals whose radius runs from 30 to 54; the power below 1 makes them
      // fuller. The quarter turn added to the angle points one petal straight up.
      for (int i = 0; i < 144; ++i) {
        float a = 2 * engine::art::kPi * i / 144;
        float r = 30 + 24 * std::pow(std::fabs(std::cos(3 * a)), 0.8f);
        pts.push_back({64 + r * std::cos(a + engine::art::kPi / 2), 64 + r * std::sin(a + engine::art::kPi / 2)});
      }
      return Path::Polygon(pts);
    }
    default:
      return Path::RoundRect(16, 16, 96, 96, 20);
  }
}

Path PieceShapeAt(int color, Point centre, float size) {
  float k = size / 100.0f;
  // Read from right to left: the shape's centre moves to the origin, is scaled there, then goes to
  // its new place. Scaling first would shift it off centre. Size 40 gives a factor of 0.4, so the
  // red circle's radius of 49 becomes 19.6.
  Affine t = Affine::Translation(centre.x, centre.y) * Affine::Scaling(k, k) * Affine::Translation(-64, -64);
  return PieceShape(color).Transformed(t);
}

void DrawGem(Canvas& c, const Path& shape, Color base, bool shadow) {
  float x0, y0, x1, y1;
  // A path without bounds draws nothing. The later measures are fractions of its box, so the
  // shading keeps its proportions at any size.
  if (!shape.Bounds(x0, y0, x1, y1)) return;
  float w = x1 - x0, h = y1 - y0;
  if (shadow) c.Shadow(shape, {0, w * 0.04f}, w * 0.05f, Color::Black(0.4f));
  Point light{x0 + w * 0.36f, y0 + h * 0.3f};
  c.Fill(shape, Paint::Radial(light, std::max(w, h) * 0.85f,
                              {{0, base.Lighter(0.5f)}, {0.4f, base}, {1, base.Darker(0.45f)}}));
  c.PushClip(shape);
  // Light bounced back into the lower half.
  c.Glow(Path::Ellipse({x0 + w * 0.55f, y0 + h * 0.86f}, w * 0.32f, h * 0.12f), w * 0.08f,
         base.Lighter(0.45f).WithAlpha(0.55f));
  // Half of this stroke falls outside the clip, so only the inner half shows, as a dark inner rim.
  c.Stroke(shape, w * 0.07f, base.Darker(0.35f).WithAlpha(0.55f));
  c.Save();
  c.Rotate(-28, light);
  c.Fill(Path::Ellipse(light, w * 0.25f, h * 0.13f),
         Paint::Linear({light.x, light.y - h * 0.13f}, Color::White(0.9f), {light.x, light.y + h * 0.13f},
                       Color::White(0.08f)));
  c.Restore();
  c.PopClip();
  // Stroked after the clip is gone, so the outline keeps its full width on both sides of the edge.
  c.Stroke(shape, w * 0.022f, base.Darker(0.62f).WithAlpha(0.95f));
  DrawSparkle(c, {x0 + w * 0.26f, y0 + h * 0.24f}, w * 0.07f, 0.9f);
}

void DrawEmblem(Canvas& c, int color, Point centre, float size, float alpha) {
  Path p = PieceShapeAt(color, centre, size);
  // The fill goes over the stroke and covers its inner half; at size 30 the stroke is 3 wide and
  // about 1.5 shows as a border.
  c.Stroke(p, size * 0.1f, PieceColor(color).Darker(0.6f).WithAlpha(alpha));
  c.Fill(p, Paint::Linear({centre.x, centre.y - size / 2}, Color::White(alpha),
                          {centre.x, centre.y + size / 2}, PieceColor(color).Lighter(0.55f).WithAlpha(alpha)));
}

void DrawSparkle(Canvas& c, Point at, float radius, float alpha) {
  c.Glow(Path::Circle(at, radius * 0.5f), radius * 0.5f, Color::White(0.6f * alpha));
  c.Fill(Path::Star(at, radius, radius * 0.22f, 4), Color::White(alpha));
}

void DrawCracks(Canvas& c, int seed, int count, Point centre, float radius, Color color, float width) {
  // The offset gives seed 0 a non-zero start; a xorshift state of zero would stay zero for good.
  uint32_t s = static_cast<uint32_t>(seed) * 2654435761u + 12345u;
  auto rnd = [&s]() {
    s ^= s << 13; s ^= s >> 17; s ^= s << 5;
    return (s & 0xFFFF) / 65535.0f;
  };
  for (int i = 0; i < count; ++i) {
    // Cracks are spread evenly and then turned by up to 50 degrees: three start near 0, 120 and
    // 240. The first crack is the same for every count with the same seed, while the others move
    // as the count changes.
    float ang = engine::art::Radians(360.0f * i / std::max(1, count) + rnd() * 50);
    Point p = centre + Point{std::cos(ang), std::sin(ang)} * (radius * 0.12f);
    std::vector<Point> pts{p};
    float len = radius * (0.55f + 0.4f * rnd());
    int steps = 4;
    for (int k = 1; k <= steps; ++k) {
      float a = ang + (rnd() - 0.5f) * 0.9f;
      p = p + Point{std::cos(a), std::sin(a)} * (len / steps);
      pts.push_back(p);
    }
    // The wider pale line goes down first, so it shows as a lit edge on both sides of the crack.
    c.Line(pts, width * 1.8f, Color::White(0.35f * color.a));
    c.Line(pts, width, color);
    // A short branch from the middle.
    Point m = pts[2];
    float b = ang + (rnd() > 0.5f ? 0.8f : -0.8f);
    c.Line({m, m + Point{std::cos(b), std::sin(b)} * (len * 0.3f)}, width * 0.75f, color);
  }
}

// The head size must be less than half the length, or the two heads cross. With 112, 14 and 22 the
// tips are at x 8 and 120, and the shaft fills x 30 to 98, y 57 to 71.
Path DoubleArrow(float length, float thickness, float headSize) {
  float l = length / 2, t = thickness / 2, hs = headSize;
  return Path::RoundedPolygon({{64 - l, 64}, {64 - l + hs, 64 - hs * 0.9f}, {64 - l + hs, 64 - t},
                               {64 + l - hs, 64 - t}, {64 + l - hs, 64 - hs * 0.9f}, {64 + l, 64},
                               {64 + l - hs, 64 + hs * 0.9f}, {64 + l - hs, 64 + t}, {64 - l + hs, 64 + t},
                               {64 - l + hs, 64 + hs * 0.9f}},
                              2.5f);
}

Path Arrow(float length, float thickness, float headSize) {
  float l = length / 2, t = thickness / 2, hs = headSize;
  return Path::RoundedPolygon({{64 - l, 64 - t}, {64 + l - hs, 64 - t}, {64 + l - hs, 64 - hs},
                               {64 + l, 64}, {64 + l - hs, 64 + hs}, {64 + l - hs, 64 + t}, {64 - l, 64 + t}},
                              3.0f);
}

void DrawMark(Canvas& c, const Path& mark, const Paint& fill, Color outline, float outlineWidth) {
  c.Shadow(mark, {0, 2}, 2.5f, Color::Black(0.45f));
  c.Stroke(mark, outlineWidth, outline);
  c.Fill(mark, fill);
}

void DrawTile(Canvas& c, float inset, float radius, Color base, Color rim) {
  float s = kDesign - 2 * inset;
  Path body = Path::RoundRect(inset, inset, s, s, radius);
  c.Shadow(body, {0, 3}, 3, Color::Black(0.35f));
  c.Fill(body, Paint::Linear({0, inset}, base.Lighter(0.25f), {0, inset + s}, base.Darker(0.25f)));
  c.Stroke(body, 4, rim);
}

void RegisterCell(SpriteCatalogue& cat, const std::string& name, std::function<void(Canvas&)> paint, int pixels) {
  RegisterSized(cat, name, pixels, pixels, kDesign, std::move(paint));
}

void RegisterSized(SpriteCatalogue& cat, const std::string& name, int width, int height, float designWidth,
                   std::function<void(Canvas&)> paint) {
  // The painter is moved into the callback, which builds a fresh canvas on each call. Painters
  // should capture by value, since the callback can outlive the caller's locals.
  cat.Register(name, width, height, [paint = std::move(paint), designWidth](Image& img) {
    Canvas c(img, designWidth);
    paint(c);
  });
}

}  // namespace foundation::pictures
