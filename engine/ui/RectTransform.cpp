#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

Rect ToCanvas(Vec2 pivot, Vec2 scale, const Rect& local) {
  float x0 = pivot.x + scale.x * local.x, x1 = pivot.x + scale.x * (local.x + local.width);
  float y0 = pivot.y + scale.y * local.y, y1 = pivot.y + scale.y * (local.y + local.height);
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The frame of a canvas that has no canvas above it: the whole canvas area.
UIFrame RootFrame(Vec2 size, const RectTransform* rt) {
  Vec2 pv{0, 0};
  if (rt) pv = rt->pivot;
  UIFrame f;
  f.pivot = Mul(pv, size);
  f.scale = {1, 1};
  f.local = {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
  f.rect = ToCanvas(f.pivot, f.scale, f.local);
  return f;
}

// The local rectangle (relative to the pivot, unscaled) of an object given its parent's.
Rect LocalRect(const GameObject& obj, const RectTransform* rt, const Rect& parentLocal) {
  if (rt) {
    Vec2 span{(rt->anchorMax.x - rt->anchorMin.x) * parentLocal.width,
              (rt->anchorMax.y - rt->anchorMin.y) * parentLocal.height};
    Vec2 size = span + rt->sizeDelta;
    return {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  }
  Vec3 lp = obj.transform().localPosition;
  return {parentLocal.x - lp.x, parentLocal.y - lp.y, parentLocal.width, parentLocal.height};
}

bool IsRootCanvasObject(const GameObject& obj) {
  auto* canvas = obj.GetComponent<Canvas>();
  return !obj.parent() || (canvas && canvas->isRootCanvas());
}

// A child's frame from its parent's, with the child's rectangle (or null) already found.
UIFrame FrameBelow(const UIFrame& parent, const GameObject& child, const RectTransform* rt) {
  const Rect& pl = parent.local;
  UIFrame f;
  Vec3 ls = child.transform().localScale;
  Vec2 pivotInParent;
  if (rt) {
    Vec2 aMin{pl.x + rt->anchorMin.x * pl.width, pl.y + rt->anchorMin.y * pl.height};
    Vec2 aMax{pl.x + rt->anchorMax.x * pl.width, pl.y + rt->anchorMax.y * pl.height};
    Vec2 ref{aMin.x + (aMax.x - aMin.x) * rt->pivot.x, aMin.y + (aMax.y - aMin.y) * rt->pivot.y};
    pivotInParent = ref + rt->anchoredPosition();
  } else {
    pivotInParent = child.transform().localPosition.xy();
  }
  f.pivot = parent.pivot + Mul(parent.scale, pivotInParent);
  f.scale = Mul(parent.scale, {ls.x, ls.y});
  f.local = LocalRect(child, rt, pl);
  f.rect = ToCanvas(f.pivot, f.scale, f.local);
  return f;
}

// The frame of an object that starts a walk (no parent, or a root canvas) and its screen scale.
UIFrame TopFrame(const Canvas* canvas, bool rootCanvas, const RectTransform* rt, float* screenScale) {
  // The canvas's size is the screen over its scale, worked out once for both.
  const float k = canvas ? canvas->scaleFactor() : 1.f;
  if (screenScale) *screenScale = rootCanvas ? k : 1.f;
  const Vec2 screen{float(Device::ScreenWidth()), float(Device::ScreenHeight())};
  return RootFrame(canvas ? Vec2{screen.x / k, screen.y / k} : screen, rt);
}

// The frame of obj and the device pixels per canvas unit above it, in one walk up: the walk
// that lays the frame out stops at the root canvas whose scale the screen uses. Each object's
// components are searched once per walk, as layouts are asked for every frame.
UIFrame FrameAndScale(const GameObject& obj, float* screenScale) {
  const Canvas* canvas = obj.GetComponent<Canvas>();
  const bool rootCanvas = canvas && canvas->isRootCanvas();
  const RectTransform* rt = obj.GetComponent<RectTransform>();
  if (!obj.parent() || rootCanvas) return TopFrame(canvas, rootCanvas, rt, screenScale);
  return FrameBelow(FrameAndScale(*obj.parent(), screenScale), obj, rt);
}

}  // namespace

RectTransform& EnsureRect(GameObject& obj) {
  if (auto* rt = obj.GetComponent<RectTransform>()) return *rt;
  return *obj.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject& obj) { return obj.GetComponent<RectTransform>(); }

UIFrame RectTransform::ChildFrame(const UIFrame& parent, const GameObject& child) {
  return FrameBelow(parent, child, child.GetComponent<RectTransform>());
}

UIFrame RectTransform::FrameOf(const GameObject& obj) { return FrameAndScale(obj, nullptr); }

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition.xy(); }
void RectTransform::SetAnchoredPosition(Vec2 p) {
  auto& lp = transform().localPosition;
  lp = {p.x, p.y, lp.z};
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta, pivot); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta, Vec2{1 - pivot.x, 1 - pivot.y}); }
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta -= d;
  SetAnchoredPosition(anchoredPosition() + Mul(d, Vec2{1 - pivot.x, 1 - pivot.y}));
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta += d;
  SetAnchoredPosition(anchoredPosition() + Mul(d, pivot));
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
}
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

Vec2 RectTransform::ParentLocalSize() const {
  if (IsRootCanvasObject(gameObject())) return {};
  Rect pl = FrameOf(*gameObject().parent()).local;
  return {pl.width, pl.height};
}

void RectTransform::SetSize(Vec2 s) {
  Vec2 ps = ParentLocalSize();
  sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * ps.x, s.y - (anchorMax.y - anchorMin.y) * ps.y};
}

void RectTransform::Place(Vec2 anchor, Vec2 s, Vec2 position, Vec2 pv) {
  anchorMin = anchorMax = anchor;
  pivot = pv;
  sizeDelta = s;
  SetAnchoredPosition(position);
}

Rect RectTransform::rect() const { return FrameOf(gameObject()).local; }
Vec2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}
UIFrame RectTransform::frame() const { return FrameOf(gameObject()); }

float ScreenScaleOf(const GameObject& obj) {
  for (const GameObject* g = &obj; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->scaleFactor();
  return 1.f;
}

Rect RectTransform::ScreenRect() const {
  float k = 1.f;
  Rect r = FrameAndScale(gameObject(), &k).rect;
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  Rect r = ScreenRect();
  return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y}};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  UIFrame f = frame();
  float k = ScreenScaleOf(gameObject());
  Vec2 c = screen / k - f.pivot;
  return {f.scale.x != 0 ? c.x / f.scale.x : 0.f, f.scale.y != 0 ? c.y / f.scale.y : 0.f};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

}  // namespace engine::ui
