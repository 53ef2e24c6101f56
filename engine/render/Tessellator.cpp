/*
 * Expands one draw command into a triangle list appended to the caller's vector. Meshes are copied
 * with their tint; sprites and rectangles are described in unit coordinates of their quad, cut
 * into cells or a fan, and passed through Mapper, which yields position, uv and colour together.
 * Slicing and fills therefore only choose unit coordinates and need no knowledge of flips or
 * tiling.
 */
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A point of the quad at unit coordinates (s right, t up).
Vec2 At(const Quad& q, float s, float t) {
  // Corners run bottom left, bottom right, top right, top left. Blending between the edges keeps
  // this right for rotated quads.
  Vec2 bottom = Vec2::Lerp(q.p[0], q.p[1], s);
  Vec2 top = Vec2::Lerp(q.p[3], q.p[2], s);
  return Vec2::Lerp(bottom, top, t);
}

struct Mapper {
  const DrawCommand& c;
  DrawVertex operator()(const Quad& q, float s, float t, float us, float ut) const {
    // Picture v runs down while t runs up, so the unflipped case is the one that inverts: the
    // bottom edge, ut 0, samples v 1. Flips come before scale and offset.
    float u = c.flipX ? 1 - us : us;
    float v = c.flipY ? ut : 1 - ut;
    return {At(q, s, t), {u * c.uvScale.x + c.uvOffset.x, v * c.uvScale.y + c.uvOffset.y}, c.color};
  }
  // Same unit coordinates for place and picture.
  DrawVertex operator()(const Quad& q, float s, float t) const { return (*this)(q, s, t, s, t); }
};

void Cell(std::vector<DrawVertex>& out, const Mapper& m, const Quad& q, float s0, float t0, float s1, float t1,
          float u0, float v0, float u1, float v1) {
  // Zero borders and fully shrunk slices produce empty cells, which add no vertices.
  if (s1 <= s0 || t1 <= t0) return;
  DrawVertex a = m(q, s0, t0, u0, v0), b = m(q, s1, t0, u1, v0), c = m(q, s1, t1, u1, v1), d = m(q, s0, t1, u0, v1);
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the centre at `deg` (0 = up, clockwise) leaves the unit square.
Vec2 SquareEdge(float deg) {
  float r = deg * kDeg2Rad;
  float dx = std::sin(r), dy = std::cos(r);
  // Stretches the longer component to 0.5 so that the point sits on the border: 90 degrees gives
  // (1, 0.5), 45 gives the corner (1, 1).
  float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * k, 0.5f + dy * k};
}

}  // namespace

void Tessellator::Build(const DrawList& list, const DrawCommand& c, std::vector<DrawVertex>& out) {
  if (c.kind == DrawKind::Mesh) {
    int end = std::min<int>(c.vertexBegin + c.vertexCount, static_cast<int>(list.vertices.size()));
    for (int i = c.vertexBegin; i < end; ++i) {
      DrawVertex v = list.vertices[i];
      v.color = v.color * c.color;
      out.push_back(v);
    }
    return;
  }
  if (c.kind != DrawKind::Sprite && c.kind != DrawKind::Rect) return;
  Mapper m{c};
  const Quad& q = c.quad;
  float amount = std::clamp(c.fillAmount, 0.f, 1.f);
  if (c.fill != FillMethod::None && amount <= 0) return;

  // This branch returns before the fill switch, so a sliced sprite ignores a partial fill; only an
  // amount of zero, tested above, hides it.
  if (c.sliced && c.sprite && c.kind == DrawKind::Sprite) {
    const Sprite& s = *c.sprite;
    float W = Vec2::Distance(q.p[0], q.p[1]), H = Vec2::Distance(q.p[0], q.p[3]);
    if (W <= 0 || H <= 0 || s.width <= 0 || s.height <= 0) return;
    float sl = s.border.left * c.sliceScale, sr = s.border.right * c.sliceScale;
    float sb = s.border.bottom * c.sliceScale, st = s.border.top * c.sliceScale;
    // Borders that do not fit shrink together.
    float kx = sl + sr > W ? W / (sl + sr) : 1.f, ky = sb + st > H ? H / (sb + st) : 1.f;
    // With W 100 and borders 20 and 30 the cuts are 0, 0.2, 0.7, 1. With W 40 and borders 40 and
    // 40, kx is 0.5, both inner cuts meet at 0.5 and the middle column vanishes.
    float xs[4] = {0, sl * kx / W, 1 - sr * kx / W, 1};
    float ys[4] = {0, sb * ky / H, 1 - st * ky / H, 1};
    // The picture cuts use the unscaled borders: sliceScale changes how thick the frame is drawn,
    // not which pixels it samples.
    float us[4] = {0, s.border.left / s.width, 1 - s.border.right / s.width, 1};
    float vs[4] = {0, s.border.bottom / s.height, 1 - s.border.top / s.height, 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) Cell(out, m, q, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
    return;
  }

  switch (c.fill) {
    case FillMethod::None:
      Cell(out, m, q, 0, 0, 1, 1, 0, 0, 1, 1);
      return;
    case FillMethod::Horizontal:
      // Place and picture get the same range, so a fill crops the picture instead of squeezing it:
      // amount 0.25 from origin 1 shows its last quarter, 0.75 to 1.
      if (c.fillOrigin == 1) Cell(out, m, q, 1 - amount, 0, 1, 1, 1 - amount, 0, 1, 1);
      else Cell(out, m, q, 0, 0, amount, 1, 0, 0, amount, 1);
      return;
    case FillMethod::Vertical:
      if (c.fillOrigin == 1) Cell(out, m, q, 0, 1 - amount, 1, 1, 0, 1 - amount, 1, 1);
      else Cell(out, m, q, 0, 0, 1, amount, 0, 0, 1, amount);
      return;
    case FillMethod::Radial360: {
      // Origin 0 bottom, 1 right, 2 top, 3 left: the angle (0 = up, clockwise) the fill starts at.
      static const float starts[4] = {180, 90, 0, 270};
      float start = starts[std::clamp(c.fillOrigin, 0, 3)];
      float sweep = amount * 360.f * (c.fillClockwise ? 1.f : -1.f);
      std::vector<float> angles{start};
      // Square corners between start and end keep the edges straight.
      float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
      // Corners lie at 45 degrees plus multiples of 90. A clockwise half fill from 180 ends at 360
      // and picks up 225 and 315.
      for (float a = std::ceil((lo - 45.f) / 90.f) * 90.f + 45.f; a < hi; a += 90.f)
        if (a > lo) angles.push_back(a);
      angles.push_back(start + sweep);
      // Neighbouring angles must follow the sweep from start to end, so a counter-clockwise fill
      // sorts downwards.
      if (sweep < 0) std::sort(angles.begin(), angles.end(), std::greater<float>());
      else std::sort(angles.begin(), angles.end());
      DrawVertex centre = m(q, 0.5f, 0.5f);
      // Each pair of neighbours makes one triangle with the centre: 180, 225, 315, 360 give three.
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = SquareEdge(angles[i]), b = SquareEdge(angles[i + 1]);
        out.push_back(centre);
        out.push_back(m(q, a.x, a.y));
        out.push_back(m(q, b.x, b.y));
      }
      return;
    }
  }
}

}  // namespace engine
