/*
 * Moves a content rectangle behind a viewport in response to drags, wheel steps, inertia and
 * scrollbars. Both rectangles are measured in the units of the content's parent, and Offset tells
 * how far a proposed move must be corrected before the anchored position is written. Drag and
 * wheel handlers only place the content; LateUpdate then springs or glides it, samples the drag
 * velocity and reports movement to bars and listeners. Setting a normalized position reports at
 * once instead and records the new place, so the next LateUpdate does not report it again.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {
namespace {

// Turns an overshoot into a smaller stretch that approaches viewSize but never reaches it, with
// the sign of over. For over 100 and viewSize 200: 100 * 0.55 / 200 = 0.275, and (1 - 1 / 1.275) *
// 200 is about 43.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// Critically damped approach to a target over about smoothTime seconds.
float SmoothDamp(float cur, float target, float& vel, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is set to 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = cur - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target from either side; snapping there prevents
  // oscillation and ends with zero velocity.
  if ((target - cur > 0) == (out > target)) {
    out = target;
    vel = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

// Lets loops over 0 and 1 share one body for x and y.
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::Awake() { EnsureRect(gameObject()); }
// The first LateUpdate after enabling then only records the position and syncs the bars, without
// an event or a velocity sample.
void ScrollRect::OnEnable() { hasPrev_ = false; }

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

// Returns false, with b unwritten, when a rectangle or the parent is missing or the parent's scale
// is too near zero to divide by.
bool ScrollRect::ComputeBounds(Bounds& b) const {
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  if (!c || !v) return false;
  GameObject* parent = c->gameObject().parent();
  if (!parent) return false;
  UIFrame pf = RectTransform::FrameOf(*parent);
  UIFrame cf = RectTransform::FrameOf(c->gameObject());
  UIFrame vf = RectTransform::FrameOf(v->gameObject());
  if (std::fabs(pf.scale.x) < 1e-6f || std::fabs(pf.scale.y) < 1e-6f) return false;
  // Removing the parent's pivot and scale gives distances that can be added directly to the
  // anchored position.
  auto toParent = [&](Vec2 p) { return Vec2{(p.x - pf.pivot.x) / pf.scale.x, (p.y - pf.pivot.y) / pf.scale.y}; };
  auto mm = [&](const Rect& r, Vec2& mn, Vec2& mx) {
    Vec2 a = toParent({r.x, r.y}), z = toParent({r.x + r.width, r.y + r.height});
    // A negative scale swaps the corners, so they are sorted again.
    mn = {std::min(a.x, z.x), std::min(a.y, z.y)};
    mx = {std::max(a.x, z.x), std::max(a.y, z.y)};
  };
  mm(vf.rect, b.viewMin, b.viewMax);
  mm(cf.rect, b.contentMin, b.contentMax);
  // Content smaller than the view keeps to the view's edge given by the content's pivot.
  for (int a = 0; a < 2; ++a) {
    float viewSize = Axis(b.viewMax, a) - Axis(b.viewMin, a);
    float size = Axis(b.contentMax, a) - Axis(b.contentMin, a);
    // The box is widened to the view's size, leaving Offset one resting place. With view 300,
    // content 100 and pivot 1, grow is 200 and all of it goes below contentMin, so the content
    // rests against the view's max edge.
    if (size < viewSize) {
      float grow = viewSize - size;
      float pv = Axis(c->pivot, a);
      Axis(b.contentMin, a) -= grow * pv;
      Axis(b.contentMax, a) += grow * (1 - pv);
    }
  }
  return true;
}

// Tests the content as if already moved by delta. With view 0..100, content -20..180 and delta 50,
// the min edge would land at 30, so the result is -30 and the net move is 20.
Vec2 ScrollRect::Offset(const Bounds& b, Vec2 delta) const {
  Vec2 off{};
  if (movementType == MovementType::Unrestricted) return off;
  for (int a = 0; a < 2; ++a) {
    if (a == 0 ? !horizontal : !vertical) continue;
    float mn = Axis(b.contentMin, a) + Axis(delta, a), mx = Axis(b.contentMax, a) + Axis(delta, a);
    // One edge at a time is enough: ComputeBounds makes the content at least as large as the view,
    // so gaps cannot open on both sides.
    if (mn > Axis(b.viewMin, a)) Axis(off, a) = Axis(b.viewMin, a) - mn;
    else if (mx < Axis(b.viewMax, a)) Axis(off, a) = Axis(b.viewMax, a) - mx;
  }
  return off;
}

// Maps a screen point into the same units as ComputeBounds, so pointer differences equal content
// movement. An axis with zero scale yields 0.
Vec2 ScrollRect::PointerInParent(Vec2 screen) const {
  RectTransform* c = content.Get();
  GameObject* parent = c ? c->gameObject().parent() : nullptr;
  if (!parent) return {};
  UIFrame pf = RectTransform::FrameOf(*parent);
  float k = ScreenScaleOf(*parent);
  Vec2 p = screen / k - pf.pivot;
  return {pf.scale.x != 0 ? p.x / pf.scale.x : 0.f, pf.scale.y != 0 ? p.y / pf.scale.y : 0.f};
}

// An axis that is switched off keeps its current coordinate whatever the caller asks for.
void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) c->SetAnchoredPosition(p);
}

// Clears an old glide so that it does not leak into the velocity smoothed during the coming drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  pointerStart_ = PointerInParent(e.pressPosition);
  contentStart_ = content.Get()->anchoredPosition();
  dragging_ = true;
  // The threshold's worth of movement already happened: apply it now.
  OnDrag(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled()) return;
  RectTransform* c = content.Get();
  if (!c) return;
  // Always computed from the drag's start, not from the last event, so clamping and stretching do
  // not accumulate.
  Vec2 pos = contentStart_ + (PointerInParent(e.position) - pointerStart_);
  Bounds b;
  if (ComputeBounds(b)) {
    Vec2 off = Offset(b, pos - c->anchoredPosition());
    pos += off;
    if (movementType == MovementType::Elastic) {
      for (int a = 0; a < 2; ++a)
        if (Axis(off, a) != 0) {
          float viewSize = Axis(b.viewMax, a) - Axis(b.viewMin, a);
          // pos now sits exactly on the edge, and off points back inward, so subtracting its
          // rubber value moves outward again. An overshoot of 100 in a view of 200 shows as about
          // 43.
          Axis(pos, a) -= RubberDelta(Axis(off, a), viewSize);
        }
    }
  }
  SetContentPosition(pos);
}

// velocity_ is kept: LateUpdate continues from it with inertia or the spring.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!isActiveAndEnabled() || !c) return;
  // Turned up, the wheel shows what lies above: the content moves down.
  Vec2 d{e.scrollDelta.x, -e.scrollDelta.y};
  if (vertical && !horizontal) {
    // The stronger component drives the only free axis, so a sideways wheel also scrolls a
    // vertical list.
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  // Otherwise a running glide would carry on after the wheel step.
  velocity_ = {};
  Vec2 pos = c->anchoredPosition() + d * scrollSensitivity;
  Bounds b;
  // The wheel never carries the content past its edges (an elastic view springs only under a drag).
  if (movementType != MovementType::Unrestricted && ComputeBounds(b)) pos += Offset(b, pos - c->anchoredPosition());
  SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = Runtime::Get().unscaledDeltaTime;
  Bounds b;
  if (!ComputeBounds(b)) return;
  Vec2 off = Offset(b, {});
  // Runs while there is speed left or an edge is uncovered, so content that was resized or moved
  // out of place is also brought back.
  if (!dragging_ && (off != Vec2{} || velocity_ != Vec2{})) {
    Vec2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (a == 0 ? !horizontal : !vertical) {
        Axis(velocity_, a) = 0;
        continue;
      }
      // Outside an edge the spring replaces inertia but starts from the current velocity, so a
      // fast glide can travel further out before returning.
      if (movementType == MovementType::Elastic && Axis(off, a) != 0) {
        float v = Axis(velocity_, a);
        Axis(pos, a) = SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(off, a), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
        Axis(velocity_, a) = v;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, half a
        // second leaves about 0.37 of the speed.
        Axis(velocity_, a) *= std::pow(decelerationRate, dt);
        // Exponential decay never reaches zero by itself, so speeds under 1 unit per second count
        // as stopped.
        if (std::fabs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
        Axis(pos, a) += Axis(velocity_, a) * dt;
      } else {
        Axis(velocity_, a) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      Vec2 o = Offset(b, pos - c->anchoredPosition());
      pos += o;
      // An axis that hit its edge loses its speed; the other keeps gliding.
      for (int a = 0; a < 2; ++a)
        if (Axis(o, a) != 0) Axis(velocity_, a) = 0;
    }
    SetContentPosition(pos);
  }
  Vec2 now = c->anchoredPosition();
  // Must run before prevPosition_ is overwritten below. At 60 frames per second each sample weighs
  // about 0.17, which evens out jitter, and holding still before release lets the speed fade.
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    Vec2 v = (now - prevPosition_) / dt;
    velocity_ = Vec2::Lerp(velocity_, v, std::min(1.f, dt * 10));
  }
  if (!hasPrev_ || now != prevPosition_) {
    bool first = !hasPrev_;
    prevPosition_ = now;
    hasPrev_ = true;
    // Bars are updated first, so listeners find them already in place.
    SyncScrollbars();
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!ComputeBounds(b)) return {};
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    float contentSize = Axis(b.contentMax, a) - Axis(b.contentMin, a);
    float viewSize = Axis(b.viewMax, a) - Axis(b.viewMin, a);
    float room = contentSize - viewSize;
    // With no room to scroll the ratio is undefined, so the result is just one end or the other.
    if (room <= 0.001f) {
      Axis(out, a) = Axis(b.viewMin, a) > Axis(b.contentMin, a) ? 1.f : 0.f;
      continue;
    }
    // With view 0..100 and content -50..250 the room is 200, giving 50 / 200 = 0.25. Content
    // stretched past an edge gives values outside 0..1.
    Axis(out, a) = (Axis(b.viewMin, a) - Axis(b.contentMin, a)) / room;
  }
  return out;
}

// The inverse of normalizedPosition: for view 0..100, content 0..300 and v 0.5 the min edge goes
// to -100. It bypasses SetContentPosition, so it also moves an axis closed to dragging.
void ScrollRect::SetNormalizedAxis(int axis, float v) {
  RectTransform* c = content.Get();
  Bounds b;
  if (!c || !ComputeBounds(b)) return;
  float contentSize = Axis(b.contentMax, axis) - Axis(b.contentMin, axis);
  float viewSize = Axis(b.viewMax, axis) - Axis(b.viewMin, axis);
  float targetMin = Axis(b.viewMin, axis) - v * (contentSize - viewSize);
  float delta = targetMin - Axis(b.contentMin, axis);
  // An unchanged position leaves velocity and listeners alone.
  if (std::fabs(delta) < 1e-4f) return;
  Vec2 p = c->anchoredPosition();
  Axis(p, axis) += delta;
  c->SetAnchoredPosition(p);
  velocity_ = {};
  Notify();
}

// Each axis measures and notifies by itself, so listeners can be called twice.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}

void ScrollRect::Notify() {
  RectTransform* c = content.Get();
  if (!c) return;
  // Recorded before listeners run, so one that scrolls again leaves its own newer position here.
  prevPosition_ = c->anchoredPosition();
  hasPrev_ = true;
  SyncScrollbars();
  onValueChanged.Invoke(normalizedPosition());
}

// While syncing_ is set, the listeners added in BindScrollbar ignore bar changes, so content and
// bars cannot drive each other in a loop.
void ScrollRect::SyncScrollbars() {
  if (syncing_) return;
  syncing_ = true;
  Vec2 n = normalizedPosition();
  Bounds b;
  bool have = ComputeBounds(b);
  for (int a = 0; a < 2; ++a) {
    Scrollbar* sb = bars_[a].Get();
    if (!sb) continue;
    if (have) {
      float cs = Axis(b.contentMax, a) - Axis(b.contentMin, a);
      float vs = Axis(b.viewMax, a) - Axis(b.viewMin, a);
      // A view of 100 over content of 400 gives a handle of 0.25.
      sb->SetSize(cs > 0 ? Clamp01(vs / cs) : 1.f);
    }
    sb->SetValueWithoutNotify(Axis(n, a));
  }
  syncing_ = false;
}

void ScrollRect::BindScrollbar(int axis, Scrollbar* bar) {
  // The old bar must be released first, or it would go on scrolling this view. Passing null only
  // unbinds.
  if (Scrollbar* old = bars_[axis].Get()) old->onValueChanged.RemoveListener(barListener_[axis]);
  bars_[axis] = bar;
  barListener_[axis] = 0;
  if (!bar) return;
  // The bar may outlive this view, so its listener holds a handle and checks it at each call.
  Handle<ScrollRect> self(this);
  barListener_[axis] = bar->onValueChanged.AddListener([self, axis](float v) {
    if (ScrollRect* s = self.Get(); s && !s->syncing_) s->SetNormalizedAxis(axis, v);
  });
  SyncScrollbars();
}

}  // namespace engine::ui
