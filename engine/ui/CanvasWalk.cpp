/*
 * Flattens the interface into one list of graphics, layer by layer. Collect prepares a WalkState
 * for each layer from the groups and masks above its canvas, then Walk descends from that canvas,
 * adding an object's graphics before those of its children. The state is passed by value, so a
 * fade or clip met in one branch reaches its descendants but not its siblings. Hit reads the
 * finished list from the end and needs no tree.
 */
#include "engine/ui/CanvasWalk.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {
namespace {

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip{};
  int clipDepth = 0;
};

// Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
// give x 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect ToScreen(const Rect& r, float k) { return {r.x * k, r.y * k, r.width * k, r.height * k}; }

void Walk(GameObject& g, const UIFrame& frame, WalkState st, Canvas* layer, float k, bool isLayerRoot,
          std::vector<CanvasItem>& out) {
  if (!g.activeInHierarchy() || g.IsDestroyPending()) return;
  // Layers() lists such a canvas in its own right, so entering it here would add its graphics
  // twice.
  if (!isLayerRoot)
    if (auto* c = g.GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately()) return;
  if (auto* cg = g.GetComponent<CanvasGroup>(); cg && cg->enabled()) {
    st.alpha *= cg->alpha;
    st.blocks = st.blocks && cg->blocksRaycasts;
  }
  Rect screen = ToScreen(frame.rect, k);
  for (auto& comp : g.components()) {
    auto* gr = dynamic_cast<UIGraphic*>(comp.get());
    if (!gr || !gr->enabled() || gr->IsDestroyPending()) continue;
    CanvasItem it;
    it.graphic = gr;
    it.layer = layer;
    it.screen = screen;
    it.pixelScale = std::fabs(frame.scale.x) * k;
    it.alpha = st.alpha;
    it.blocksRaycasts = st.blocks;
    it.clipped = st.clipped;
    it.clip = st.clip;
    it.clipDepth = st.clipDepth;
    out.push_back(it);
  }
  // Applied after the object's own graphics are listed, so a mask clips its children but not
  // itself. Nested masks narrow the clip to their overlap.
  if (auto* m = g.GetComponent<RectMask>(); m && m->enabled()) {
    st.clip = st.clipped ? Intersect(st.clip, screen) : screen;
    st.clipped = true;
    ++st.clipDepth;
  }
  const auto& kids = g.children();
  for (size_t i = 0; i < kids.size(); ++i) {
    GameObject& ch = *kids[i];
    if (!ch.activeSelf()) continue;
    Walk(ch, RectTransform::ChildFrame(frame, ch), st, layer, k, false, out);
  }
}

}  // namespace

std::vector<CanvasItem> CanvasWalk::Collect() {
  std::vector<CanvasItem> out;
  for (Canvas* c : Canvas::Layers()) {
    GameObject& g = c->gameObject();
    float k = c->scaleFactor();
    WalkState st;
    // A sub-canvas inherits the fades and clips of the branch it sits in.
    for (GameObject* up = g.parent(); up; up = up->parent()) {
      if (auto* cg = up->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
        st.alpha *= cg->alpha;
        st.blocks = st.blocks && cg->blocksRaycasts;
      }
      if (auto* m = up->GetComponent<RectMask>(); m && m->enabled()) {
        Rect r = ToScreen(RectTransform::FrameOf(*up).rect, k);
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
        ++st.clipDepth;
      }
    }
    Walk(g, RectTransform::FrameOf(g), st, c, k, true, out);
  }
  return out;
}

// The result points into items and is valid only as long as that vector is unchanged. Alpha plays
// no part, so a fully faded graphic can still be hit.
const CanvasItem* CanvasWalk::Hit(const std::vector<CanvasItem>& items, Vec2 p) {
  for (size_t i = items.size(); i-- > 0;) {
    const CanvasItem& it = items[i];
    if (!it.graphic->raycastTarget || !it.blocksRaycasts) continue;
    if (!it.screen.Contains(p)) continue;
    if (it.clipped && !it.clip.Contains(p)) continue;
    return &it;
  }
  return nullptr;
}

}  // namespace engine::ui
