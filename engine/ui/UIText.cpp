/*
 * Measures and paints a label, turning local sizes into whole device pixels of at least 1. Paint
 * and DrawnAt both take their size from ResolvedFontSize, which with best fit searches downward
 * and caches the answer. PreferredSize ignores both the rectangle and best fit.
 */
#include "engine/ui/UIText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace engine::ui {

Vec2 UIText::MeasureAt(int size) const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  return TextMetrics::Measure(text, float(size), wrap && rt ? rt->size().x : 0.f);
}

namespace {

int Pixels(int size, float pixelScale) { return std::max(1, int(std::lround(float(size) * pixelScale))); }

}  // namespace

UIText::Drawn UIText::DrawnAt(float pixelScale) const {
  Drawn d;
  const int size = ResolvedFontSize(pixelScale);
  d.pixels = Pixels(size, pixelScale);
  auto* rt = gameObject().GetComponent<RectTransform>();
  const float ow = outline ? float(std::max(1, int(std::lround(outlineWidth * pixelScale)))) : 0.f;
  const float width = rt ? rt->size().x * pixelScale : 0.f;
  // Wrapping leaves room for the outline on both sides: an outlineWidth of 2 at scale 1.5 gives 3
  // pixels, so the wrap width shrinks by 6.
  d.ink = TextMetrics::Measure(text, float(d.pixels), wrap && rt ? std::max(1.f, width - 2 * ow) : 0.f);
  return d;
}

int UIText::ResolvedFontSize(float pixelScale) const {
  if (!bestFit) return fontSize;
  // A label without a rectangle of its own spans its parent's: there is no box to fit.
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt || !(pixelScale > 0)) return fontSize;
  Vec2 box = rt->size();
  FitKey key{text, fontSize, minSize, wrap, box, pixelScale};
  // The initial -1 marks an empty cache, so a default key never counts as a hit.
  if (fitSize_ > 0 && key == fitKey_) return fitSize_;
  const float k = pixelScale;
  const float ow = outline ? float(std::max(1, int(std::lround(outlineWidth * k)))) : 0.f;
  const float w = box.x * k, h = box.y * k;
  int lo = std::max(1, std::min(minSize, fontSize));
  int found = lo;
  // Takes the first size that fits, from fontSize down. The floor lo is not measured: it is the
  // answer when nothing above it fits, even if the text still overflows.
  for (int s = fontSize; s > lo; --s) {
    Vec2 m = TextMetrics::Measure(text, float(Pixels(s, k)), wrap ? std::max(1.f, w - 2 * ow) : 0.f);
    if (m.x <= w + 0.01f && m.y <= h + 0.01f) {
      found = s;
      break;
    }
  }
  fitKey_ = std::move(key);
  fitSize_ = found;
  return found;
}

Vec2 UIText::PreferredSize() const { return TextMetrics::Measure(text, float(fontSize), 0.f); }

void UIText::Paint(DrawList& list, const Rect& screen, float pixelScale, float groupAlpha) {
  if (text.empty()) return;
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0.f) return;
  TextStyle st;
  st.fontSize = std::max(1, int(std::lround(float(ResolvedFontSize(pixelScale)) * pixelScale)));
  st.color = c;
  st.wrap = wrap;
  int a = int(alignment);
  // Relies on the row by row order of TextAnchor: MiddleRight is 5, so 5 % 3 = 2 gives right and 5
  // / 3 = 1 gives middle.
  st.align = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
  st.valign = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
  // The shadow is added ahead of the text, and its style is copied before the outline is set, so
  // it does not take the label's outline.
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
