/*
 * Computes how canvases scale to the screen and in which order they are drawn. Enabling a canvas
 * puts it in a process-wide list with a fresh serial number, and disabling takes it out; Layers
 * filters and sorts that list. Nested canvases defer to the canvases above them for scale, and for
 * order unless they draw separately. The scale is remembered until the screen size or the canvas's
 * own settings change.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Holds plain pointers and owns nothing, so a canvas must pass through OnDisable before it is
// destroyed or its entry would dangle.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> list;
  return list;
}
uint64_t& Serial() {
  static uint64_t s = 0;
  return s;
}

}  // namespace

// A nested canvas takes the scale of the one above it, recursively up to the root, so its own
// reference resolution and match have no effect. If the lookup finds no canvas, it falls through
// to its own settings.
float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    const GameObject* p = gameObject().parent();
    if (auto* up = p ? p->GetComponentInParent<Canvas>() : nullptr) return up->scaleFactor();
  }
  const int sw = Device::ScreenWidth(), sh = Device::ScreenHeight();
  ScaleMemo& memo = scaleMemo_;
  // The memo is keyed on everything the result depends on, so changing a setting needs no explicit
  // reset. The match is stored as set, before clamping; storing the clamped value would miss every
  // time for a setting outside 0 to 1.
  if (memo.screenW == sw && memo.screenH == sh && memo.reference == referenceResolution && memo.match == matchWidthOrHeight)
    return memo.scale;
  // Sizes are held at 1 or more because zero would put a division by zero or the log of zero into
  // the blend.
  float w = float(std::max(1, sw)), h = float(std::max(1, sh));
  float rw = std::max(1.f, referenceResolution.x), rh = std::max(1.f, referenceResolution.y);
  // Blending in log space keeps a half match halfway between the two in ratio, not in pixels.
  float m = Clamp01(matchWidthOrHeight);
  // With a 540 x 960 reference and a 1080 x 480 screen the ratios are 2 and 0.5. Match 0 gives 2,
  // match 1 gives 0.5, and match 0.5 gives exp(0) = 1, where a plain average would give 1.25.
  memo = {sw, sh, referenceResolution, matchWidthOrHeight, std::exp(Lerp(std::log(w / rw), std::log(h / rh), m))};
  return memo.scale;
}

// The screen measured in canvas units: 1080 x 1920 at scale 2 is 540 x 960. For a nested canvas
// this is still the whole screen, not the area of its own rectangle.
Vec2 Canvas::size() const {
  float k = scaleFactor();
  return {float(Device::ScreenWidth()) / k, float(Device::ScreenHeight()) / k};
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (g->GetComponent<Canvas>()) return false;
  return true;
}

// The walk goes on to the top of the hierarchy and the last canvas met wins, so the result is the
// outermost one, or this canvas itself when none is above.
Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (auto* up = g->GetComponent<Canvas>()) c = up;
  return c;
}

// Climbs until it meets a canvas that draws separately or has none above it, and answers with that
// one's order.
int Canvas::effectiveSortingOrder() const {
  if (drawsSeparately()) return sortingOrder;
  const GameObject* p = gameObject().parent();
  auto* up = p ? p->GetComponentInParent<Canvas>() : nullptr;
  return up ? up->effectiveSortingOrder() : sortingOrder;
}

std::vector<Canvas*> Canvas::Layers() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled() && c->drawsSeparately()) out.push_back(c);
  // Lower orders come first, and among equals the one enabled earlier. The plain `sortingOrder` is
  // enough here because the filter kept only canvases that draw separately, for which it is also
  // the effective order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableSerial_ < b->enableSerial_;
  });
  return out;
}

void Canvas::Awake() {
  EnsureRect(gameObject());
  EventSystem::Ensure();
}

void Canvas::OnEnable() {
  // A new number on each enable moves a canvas that was switched off and on again behind its
  // equals in the sorted list, so it comes last among them.
  enableSerial_ = ++Serial();
  auto& r = Registry();
  // The search keeps the entry unique if OnEnable runs twice without OnDisable between; a second
  // entry would put the canvas in Layers twice.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace engine::ui
