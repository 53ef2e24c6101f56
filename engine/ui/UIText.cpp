#include "engine/ui/UIText.h"

#include <cmath>

#include "engine/ui/TextMetrics.h"

namespace engine::ui {

int UIText::ResolvedFontSize() const {
  if (!bestFit) return fontSize;
  Vec2 box = rectTransform().size();
  int lo = std::max(1, std::min(minSize, fontSize));
  for (int s = fontSize; s > lo; --s) {
    Vec2 m = TextMetrics::Measure(text, float(s), wrap ? box.x : 0.f);
    if (m.x <= box.x + 0.01f && m.y <= box.y + 0.01f) return s;
  }
  return lo;
}

Vec2 UIText::PreferredSize() const { return TextMetrics::Measure(text, float(fontSize), 0.f); }

void UIText::Paint(DrawList& list, const Rect& screen, float pixelScale, float groupAlpha) {
  if (text.empty()) return;
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0.f) return;
  TextStyle st;
  st.fontSize = std::max(1, int(std::lround(float(ResolvedFontSize()) * pixelScale)));
  st.color = c;
  st.wrap = wrap;
  int a = int(alignment);
  st.align = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
  st.valign = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
  if (shadow) {
    TextStyle sh = st;
    sh.color = shadowColor;
    sh.color.a *= c.a;
    Rect r = screen;
    r.x += shadowDistance.x * pixelScale;
    r.y += shadowDistance.y * pixelScale;
    list.AddText(text, r, sh).source = "ui";
  }
  if (outline) {
    st.outlineColor = outlineColor;
    st.outlineColor.a *= c.a;
    st.outlineWidth = std::max(1, int(std::lround(outlineWidth * pixelScale)));
  }
  list.AddText(text, screen, st).source = "ui";
}

}  // namespace engine::ui
