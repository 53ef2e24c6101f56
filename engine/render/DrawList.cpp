/*
 * Builds a frame's command list: Clear starts the frame, the Add methods append, and ClipFrom and
 * SortRange then adjust ranges of what was added. The Add methods return a reference for setting
 * further fields; use it before the next command is added, since growing the vector can move its
 * elements. Mesh commands hold index ranges into the shared vertex array.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

Rect Quad::Bounds() const {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& v : p) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::Clear(int w, int h) {
  width = w;
  height = h;
  commands.clear();
  vertices.clear();
  masks.clear();
}

DrawCommand& DrawList::AddClear(const Rect& area, Color color) {
  DrawCommand& c = commands.emplace_back();
  c.kind = DrawKind::Clear;
  c.color = color;
  // Marked as clipped so that a later ClipFrom narrows this area instead of replacing it.
  c.clip = true;
  c.clipRect = area;
  c.quad = Quad::FromRect(area);
  return c;
}

DrawCommand& DrawList::AddSprite(const Sprite* sprite, const Quad& quad, Color tint) {
  DrawCommand& c = commands.emplace_back();
  // Without a sprite the quad is drawn solid in the tint.
  c.kind = sprite ? DrawKind::Sprite : DrawKind::Rect;
  c.sprite = sprite;
  c.quad = quad;
  c.color = tint;
  return c;
}

DrawCommand& DrawList::AddRect(const Rect& rect, Color color) { return AddQuad(Quad::FromRect(rect), color); }

DrawCommand& DrawList::AddQuad(const Quad& quad, Color color) {
  DrawCommand& c = commands.emplace_back();
  c.kind = DrawKind::Rect;
  c.quad = quad;
  c.color = color;
  return c;
}

DrawCommand& DrawList::AddImage(const Rect& rect, const Sprite* sprite, Color tint, FillMethod fill, float amount,
                                int origin, bool clockwise) {
  DrawCommand& c = AddSprite(sprite, Quad::FromRect(rect), tint);
  c.fill = fill;
  c.fillAmount = std::clamp(amount, 0.f, 1.f);
  c.fillOrigin = origin;
  c.fillClockwise = clockwise;
  return c;
}

DrawCommand& DrawList::AddSliced(const Rect& rect, const Sprite* sprite, Color tint, float borderScale) {
  DrawCommand& c = AddSprite(sprite, Quad::FromRect(rect), tint);
  // A sprite without a border is simply stretched over the rectangle.
  c.sliced = sprite && !sprite->border.empty();
  c.sliceScale = borderScale;
  return c;
}

DrawCommand& DrawList::AddText(const std::string& text, const Rect& box, const TextStyle& style) {
  DrawCommand& c = commands.emplace_back();
  c.kind = DrawKind::Text;
  c.text = text;
  c.box = box;
  c.style = style;
  c.color = style.color;
  c.quad = Quad::FromRect(box);
  return c;
}

DrawCommand& DrawList::BeginMesh(const Sprite* sprite, Color tint) {
  DrawCommand& c = commands.emplace_back();
  c.kind = DrawKind::Mesh;
  c.sprite = sprite;
  c.color = tint;
  c.vertexBegin = static_cast<int>(vertices.size());
  c.vertexCount = 0;
  return c;
}

void DrawList::AddVertex(const DrawVertex& v) {
  vertices.push_back(v);
  // A vertex counts towards a mesh only while that mesh is the last command. Adding another
  // command in between leaves later vertices stored but in no mesh.
  if (!commands.empty() && commands.back().kind == DrawKind::Mesh) ++commands.back().vertexCount;
}

void DrawList::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  AddVertex(a);
  AddVertex(b);
  AddVertex(c);
}

void DrawList::ClipFrom(size_t fromCommand, const Rect& clip) {
  for (size_t i = fromCommand; i < commands.size(); ++i) {
    DrawCommand& c = commands[i];
    if (!c.clip) {
      c.clip = true;
      c.clipRect = clip;
      continue;
    }
    // Nested clips keep their intersection.
    float x0 = std::max(c.clipRect.x, clip.x), y0 = std::max(c.clipRect.y, clip.y);
    float x1 = std::min(c.clipRect.x + c.clipRect.width, clip.x + clip.width);
    float y1 = std::min(c.clipRect.y + c.clipRect.height, clip.y + clip.height);
    // Spans 0 to 100 and 50 to 150 leave 50 to 100. Clips that don't meet get zero size, never a
    // negative one.
    c.clipRect = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
}

void DrawList::SortRange(size_t begin, size_t end) {
  end = std::min(end, commands.size());
  if (begin >= end) return;
  // Stable, so equal keys keep the order they were added in. Meshes survive the move because their
  // vertices are found by index.
  std::stable_sort(commands.begin() + static_cast<long>(begin), commands.begin() + static_cast<long>(end),
                   [](const DrawCommand& a, const DrawCommand& b) { return a.sortKey < b.sortKey; });
}

FrameCounts DrawList::Count() const {
  FrameCounts n;
  for (const DrawCommand& c : commands) {
    if (c.kind == DrawKind::Clear) continue;
    ++n.commands;
    // An unset or unknown source counts as ui. A particle command adds its item count, so one mesh
    // of 40 particles gives 40 particles and 1 command.
    std::string_view s = c.source;
    if (s == "sprite") ++n.sprites;
    else if (s == "text") ++n.texts;
    else if (s == "line") ++n.lines;
    else if (s == "particle") n.particles += c.items;
    else ++n.ui;
  }
  return n;
}

}  // namespace engine
