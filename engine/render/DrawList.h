// One frame's drawing as a flat list of commands in screen pixels (y up from the bottom, as the
// engine reports touches). The world pass turns renderers seen by each camera into commands in
// their sorted order; the interface layer appends its screen-space quads, filled images, frames
// and texts after it; a backend (null, software or SDL) then draws the list front to back in
// list order. Keeping every backend behind this one list means a screenshot and the window show
// the same thing, and tests can read exactly what was drawn.
#pragma once

#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class DrawKind { Clear, Sprite, Rect, Text, Mesh };
enum class MaskMode { None, VisibleInside, VisibleOutside };
// How much of an image shows (interface images with a fill amount).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Four corners in screen pixels: bottom-left, bottom-right, top-right, top-left of the picture.
struct Quad {
  Vec2 p[4];
  static Quad FromRect(const Rect& r) {
    return {{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}};
  }
  Rect Bounds() const;
  bool operator==(const Quad&) const = default;
};

struct DrawVertex {
  Vec2 pos;    // screen pixels
  Vec2 uv;     // 0..1 across the command's sprite (may run outside for wrapped textures)
  Color color;
  bool operator==(const DrawVertex&) const = default;
};

struct TextStyle {
  int fontSize = 32;           // pixels
  Color color = Color::White();
  Color outlineColor = Color::Black();
  int outlineWidth = 0;        // pixels; 0 for none
  HAlign align = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = false;           // break lines at the box width
  bool operator==(const TextStyle&) const = default;
};

struct DrawCommand {
  DrawKind kind = DrawKind::Sprite;
  int64_t sortKey = 0;               // informational: the key the command was sorted by
  const Sprite* sprite = nullptr;    // Sprite, and the texture of a Mesh (none: solid)
  Quad quad;                         // Sprite / Rect destination
  Color color = Color::White();      // tint (Sprite, Mesh), fill (Rect, Clear)
  bool flipX = false, flipY = false;
  Vec2 uvOffset{0, 0};               // texture scroll, in fractions of the sprite
  Vec2 uvScale{1, 1};                // texture tiling
  // 9-slice: the sprite's border kept unscaled, `sliceScale` screen pixels per texture pixel.
  bool sliced = false;
  float sliceScale = 1.f;
  FillMethod fill = FillMethod::None;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  // Text: `text` laid out in `box` by `style`.
  std::string text;
  Rect box;
  TextStyle style;
  // Mesh: triangles, three vertices each, in DrawList::vertices.
  int vertexBegin = 0, vertexCount = 0;
  // Clipping in screen pixels; Clear fills `clipRect`.
  bool clip = false;
  Rect clipRect;
  // Masks: the union of DrawList::masks[maskBegin, maskEnd).
  MaskMode mask = MaskMode::None;
  int maskBegin = 0, maskEnd = 0;
  // What drew it, for the frame's counts: "sprite", "text", "line", "particle", "ui".
  const char* source = "";
  int items = 1;  // things drawn by this command (a particle mesh holds many)
  bool operator==(const DrawCommand&) const = default;
};

// A mask region: a quad, shaped by a sprite's alpha when one is given.
struct DrawMask {
  Quad quad;
  const Sprite* sprite = nullptr;
  float alphaCutoff = 0.1f;
  bool operator==(const DrawMask&) const = default;
};

struct FrameCounts {
  int sprites = 0, texts = 0, lines = 0, particles = 0, ui = 0, commands = 0;
};

class DrawList {
 public:
  int width = 0, height = 0;  // screen size in pixels
  std::vector<DrawCommand> commands;
  std::vector<DrawVertex> vertices;
  std::vector<DrawMask> masks;

  void Clear(int w, int h);
  DrawCommand& AddClear(const Rect& area, Color color);
  DrawCommand& AddSprite(const Sprite* sprite, const Quad& quad, Color tint = Color::White());
  DrawCommand& AddRect(const Rect& rect, Color color);
  DrawCommand& AddQuad(const Quad& quad, Color color);
  // An interface image: sprite (or solid when null) stretched over rect, optionally filled.
  DrawCommand& AddImage(const Rect& rect, const Sprite* sprite, Color tint,
                        FillMethod fill = FillMethod::None, float amount = 1.f, int origin = 0,
                        bool clockwise = true);
  // A 9-slice frame: the sprite's border drawn at `borderScale` screen pixels per texture pixel.
  DrawCommand& AddSliced(const Rect& rect, const Sprite* sprite, Color tint, float borderScale = 1.f);
  DrawCommand& AddText(const std::string& text, const Rect& box, const TextStyle& style);
  // Starts a mesh command; push three vertices per triangle with AddVertex afterwards.
  DrawCommand& BeginMesh(const Sprite* sprite, Color tint = Color::White());
  void AddVertex(const DrawVertex& v);
  void AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  // Restricts every command from `fromCommand` on to the rectangle (the interface's scroll views).
  void ClipFrom(size_t fromCommand, const Rect& clip);
  // Stable sort of commands[begin, end) by sortKey.
  void SortRange(size_t begin, size_t end);

  FrameCounts Count() const;
  // The same commands, vertices and masks: the same picture, given the same sprites.
  bool operator==(const DrawList&) const = default;
};

// What draws a frame: the null, software and SDL renderers.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual void Render(const DrawList& list) = 0;
};

}  // namespace engine
