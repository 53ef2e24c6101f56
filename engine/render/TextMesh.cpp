#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void TextMesh::Draw(DrawList& list, const RenderView& view) {
  if (text.empty() || color.a <= 0) return;
  const Transform& t = transform();
  float scale = std::fabs(t.lossyScale().y) * characterSize * view.pixelsPerUnit / 128.f;
  int px = static_cast<int>(std::lround(fontSize * scale));
  if (px < 2) return;
  Vec2 at = view.ToScreen(t.position());
  // A generous box around the anchor point; the text is aligned to the anchor's side of it.
  const float big = 8192.f;
  int a = static_cast<int>(anchor);
  int col = a % 3, row = a / 3;
  Rect box;
  box.x = col == 0 ? at.x : col == 1 ? at.x - big / 2 : at.x - big;
  box.y = row == 0 ? at.y - big : row == 1 ? at.y - big / 2 : at.y;
  box.width = big;
  box.height = big;
  TextStyle style;
  style.fontSize = px;
  style.color = color;
  style.outlineColor = outlineColor;
  // The outline fades with the fill: a fading text leaves no dark ghost of itself behind.
  style.outlineColor.a *= color.a;
  style.outlineWidth = static_cast<int>(std::lround(outlineWidth * scale));
  style.align = col == 0 ? HAlign::Left : col == 1 ? HAlign::Center : HAlign::Right;
  if (text.find('\n') != std::string::npos) style.align = alignment;
  style.valign = row == 0 ? VAlign::Top : row == 1 ? VAlign::Middle : VAlign::Bottom;
  list.AddText(text, box, style);
}

}  // namespace engine
