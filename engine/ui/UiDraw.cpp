#include "engine/ui/UiDraw.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

namespace {

Vec2 Turn(Vec2 p, Vec2 centre, float c, float s) {
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

struct Turning {
  Vec2 centre;
  float c = 1, s = 0;
};

// The turn an object gives what it and its children draw: about its pivot, by its rotation.
std::optional<Turning> TurningOf(const GameObject& g) {
  const float degrees = g.transform().localRotation;
  if (degrees == 0.f) return std::nullopt;
  const RectTransform* rt = g.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  const Rect r = rt->ScreenRect();
  const float rad = degrees * 3.14159265358979f / 180.f;
  return Turning{{r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y}, std::cos(rad), std::sin(rad)};
}

// Objects turned about z (a prize wheel, a spinning loading picture) turn what they and their
// children draw about their pivot, innermost first; texts keep reading upright and only move.
void TurnCommands(DrawList& list, size_t from, const GameObject& drawn) {
  for (const GameObject* g = &drawn; g; g = g->parent()) {
    const std::optional<Turning> t = TurningOf(*g);
    if (!t) continue;
    const float c = t->c, s = t->s;
    const Vec2 centre = t->centre;
    for (size_t i = from; i < list.commands.size(); ++i) {
      DrawCommand& cmd = list.commands[i];
      if (cmd.kind == DrawKind::Text) {
        const Vec2 moved = Turn(cmd.box.Center(), centre, c, s);
        cmd.box.x = moved.x - cmd.box.width / 2;
        cmd.box.y = moved.y - cmd.box.height / 2;
      } else if (cmd.kind == DrawKind::Mesh) {
        for (int v = cmd.vertexBegin; v < cmd.vertexBegin + cmd.vertexCount; ++v)
          list.vertices[static_cast<size_t>(v)].pos = Turn(list.vertices[static_cast<size_t>(v)].pos, centre, c, s);
      } else {
        for (Vec2& p : cmd.quad.p) p = Turn(p, centre, c, s);
      }
    }
  }
}

}  // namespace

void UiDraw::Paint(DrawList& list) {
  for (const CanvasItem& it : CanvasWalk::Collect()) {
    if (it.alpha <= 0.f) continue;
    if (it.clipped && (it.clip.width <= 0 || it.clip.height <= 0)) continue;
    size_t from = list.commands.size();
    it.graphic->Paint(list, it.screen, it.pixelScale, it.alpha);
    TurnCommands(list, from, it.graphic->gameObject());
    if (it.clipped) list.ClipFrom(from, it.clip);
  }
}

Vec2 UiDraw::Turned(const GameObject& drawn, Vec2 p) {
  for (const GameObject* g = &drawn; g; g = g->parent())
    if (const std::optional<Turning> t = TurningOf(*g)) p = Turn(p, t->centre, t->c, t->s);
  return p;
}

}  // namespace engine::ui
