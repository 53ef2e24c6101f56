/*
 * Turns a list of points into a textured band: the points go to screen space, get a parameter from
 * 0 to 1 by length, and are widened into a left and a right vertex each, which are then joined
 * into two triangles per segment. Width and colour are read at that same parameter.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

Vec3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions_[i] : Vec3{};
}

void LineRenderer::SetStartColor(Color c) {
  // Sampled before the gradient is replaced. TwoColors keeps just the two ends, so any keys in
  // between are lost.
  Color end = endColor();
  colorGradient = Gradient::TwoColors(c, end);
}

void LineRenderer::SetEndColor(Color c) {
  Color start = startColor();
  colorGradient = Gradient::TwoColors(start, c);
}

float LineRenderer::WidthAt(float t) const {
  if (!widthCurve.empty()) return widthCurve.Evaluate(t) * widthMultiplier;
  return Lerp(startWidth, endWidth, t);
}

void LineRenderer::Draw(DrawList& list, const RenderView& view) {
  int n = positionCount();
  if (n < 2) return;
  std::vector<Vec2> pts;
  pts.reserve(n + 1);
  const Transform& t = transform();
  for (const Vec3& p : positions_) pts.push_back(view.ToScreen(useWorldSpace ? p : t.TransformPoint(p)));
  // Repeating the first point makes the closing segment an ordinary one; n is then counted again
  // to include it.
  if (loop) pts.push_back(pts.front());
  n = static_cast<int>(pts.size());

  // Parameter along the line by length, as gradients and widths are keyed.
  std::vector<float> along(n, 0.f);
  for (int i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
  float total = along.back();
  // Points that all coincide have no direction, and the division by total below would fail.
  if (total <= 1e-4f) return;

  float worldScale = useWorldSpace ? 1.f : std::fabs(t.lossyScale().x);
  const Sprite* tex = sprite.empty() ? nullptr : SpriteLibrary::Get().Find(sprite);
  Vec2 uvOff, uvScale{1, 1};
  if (const MaterialRef& m = sharedMaterial()) {
    uvOff = m->mainTextureOffset();
    uvScale = m->GetTextureScale();
  }
  // Shifts whole periods away so that a scrolled strip stays inside one copy of the texture.
  uvOff.x -= std::floor(uvOff.x);
  uvOff.y -= std::floor(uvOff.y);

  std::vector<DrawVertex> edge;  // two per point: left, right
  edge.reserve(n * 2);
  for (int i = 0; i < n; ++i) {
    Vec2 dir;
    if (i == 0) dir = pts[1] - pts[0];
    else if (i == n - 1) dir = pts[n - 1] - pts[n - 2];
    else dir = (pts[i] - pts[i - 1]).Normalized() + (pts[i + 1] - pts[i]).Normalized();
    dir = dir.Normalized();
    // At a full turn back the two unit directions cancel out, so the line from the previous to the
    // next point is used instead.
    if (dir.SqrMagnitude() < 1e-8f) dir = (pts[std::min(i + 1, n - 1)] - pts[std::max(i - 1, 0)]).Normalized();
    Vec2 normal{-dir.y, dir.x};
    float u = along[i] / total;
    float half = WidthAt(u) * worldScale * view.pixelsPerUnit * 0.5f;
    // Keep the band's width at sharp joins without letting spikes run away.
    if (i > 0 && i < n - 1) {
      Vec2 seg = (pts[i + 1] - pts[i]).Normalized();
      float c = std::fabs(Vec2::Dot(normal, Vec2{-seg.y, seg.x}));
      // At a right-angle join c is about 0.71 and the half width grows by 1.41; the limit of 0.5
      // stops the growth at double.
      half /= std::max(c, 0.5f);
    }
    Color col = colorGradient.Evaluate(u) * tint;
    float tu = textureMode == LineTextureMode::Tile ? along[i] / std::max(1.f, view.pixelsPerUnit * WidthAt(u)) : u;
    edge.push_back({pts[i] + normal * half, {tu * uvScale.x + uvOff.x, 0.f * uvScale.y + uvOff.y}, col});
    edge.push_back({pts[i] - normal * half, {tu * uvScale.x + uvOff.x, 1.f * uvScale.y + uvOff.y}, col});
  }
  DrawCommand& c = list.BeginMesh(tex, Color::White());
  (void)c;
  for (int i = 0; i + 1 < n; ++i) {
    const DrawVertex& a = edge[i * 2];
    const DrawVertex& b = edge[i * 2 + 1];
    const DrawVertex& d = edge[i * 2 + 2];
    const DrawVertex& e = edge[i * 2 + 3];
    list.AddTriangle(a, b, d);
    list.AddTriangle(b, e, d);
  }
}

}  // namespace engine
