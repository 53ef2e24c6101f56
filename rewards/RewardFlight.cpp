#include "rewards/RewardFlight.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace rewards {

using engine::Vec2;

Vec2 RewardFlight::LocalCentre(const engine::GameObject& layer, const engine::ui::RectTransform& r) {
  const auto* root = layer.GetComponent<engine::ui::RectTransform>();
  const Vec2 c = r.CanvasRect().Center();
  if (!root) return c;
  const engine::ui::UIFrame f = root->frame();
  const Vec2 origin = f.rect.Center();
  const float sx = f.scale.x != 0 ? f.scale.x : 1, sy = f.scale.y != 0 ? f.scale.y : 1;
  return {(c.x - origin.x) / sx, (c.y - origin.y) / sy};
}

Vec2 RewardFlight::LocalSize(const engine::GameObject& layer, const engine::ui::RectTransform& r) {
  const auto* root = layer.GetComponent<engine::ui::RectTransform>();
  const engine::Rect c = r.CanvasRect();
  if (!root) return {c.width, c.height};
  const engine::ui::UIFrame f = root->frame();
  const float sx = f.scale.x != 0 ? f.scale.x : 1, sy = f.scale.y != 0 ? f.scale.y : 1;
  return {c.width / sx, c.height / sy};
}

RewardFlight* RewardFlight::Launch(engine::GameObject& layer, const std::string& sprite, Vec2 size,
                                   const engine::ui::RectTransform* from, const engine::ui::RectTransform* to,
                                   float seconds, Path path, std::function<void()> landed) {
  if (!from || !to) return nullptr;
  const Vec2 a = LocalCentre(layer, *from), b = LocalCentre(layer, *to);
  engine::GameObject* g = engine::GameObject::Create("RewardFlight", &layer);
  engine::ui::RectTransform& rt = engine::ui::EnsureRect(*g);
  rt.Place({0.5f, 0.5f}, size, a);
  rt.ignoreLayout = true;
  g->AddComponent<engine::ui::UIImage>()->sprite = sprite;
  auto* f = g->AddComponent<RewardFlight>();
  f->seconds_ = seconds > 0 ? seconds : 0.01f;
  const float t = f->seconds_;
  if (path == Path::Swing) {
    // The coin swings out sideways first, the way it leaves, and arrives falling in.
    const float out = a.x > b.x ? -6.f : 6.f, in = a.x > b.x ? 2.f : -2.f;
    const float reach = 120.f;  // tangents are given per unit of time over this many canvas units
    f->x_ = engine::AnimationCurve({{0, a.x, 0, out * reach}, {t, b.x, in * reach, 0}});
    f->y_ = engine::AnimationCurve({{0, a.y, 0, 6.f * reach}, {t, b.y, 0, 0}});
  } else if (path == Path::DropOut) {
    // Small enough to stay inside the width it leaves, and dropped until its top clears it.
    const Vec2 fromSize = LocalSize(layer, *from);
    const float start = size.x > 0 ? std::min(1.f, 0.8f * fromSize.x / size.x) : 1.f;
    const float below = a.y - (fromSize.y + size.y * start) / 2 - 4;
    const float out = t * 0.35f;
    f->x_ = engine::AnimationCurve({{0, a.x, 0, 0}, {out, a.x, 0, 0}, {t, b.x, 0, 0}});
    f->y_ = engine::AnimationCurve({{0, a.y, 0, 0}, {out, below, 0, 0}, {t, b.y, 0, 0}});
    // Grown along the same easing as the glide down, so its top edge only ever sinks.
    f->scale_ = engine::AnimationCurve({{0, start, 0, 0}, {out, start, 0, 0}, {t, 1.f, 0, 0}});
  } else {
    f->x_ = engine::AnimationCurve::EaseInOut(0, a.x, t, b.x);
    f->y_ = engine::AnimationCurve::EaseInOut(0, a.y, t, b.y);
  }
  if (path != Path::DropOut) f->scale_ = engine::AnimationCurve({{0, 0.6f, 0, 0}, {t * 0.4f, 1.2f, 0, 0}, {t, 0.8f, 0, 0}});
  // Drawn from its first frame at the start of its curves, before its first update.
  const float s0 = f->scale_.Evaluate(0);
  g->transform().localScale = {s0, s0, 1};
  f->onLanded_ = std::move(landed);
  return f;
}

void RewardFlight::Update() {
  if (landed_) return;
  elapsed_ += engine::Time::deltaTime();
  const float t = elapsed_ < seconds_ ? elapsed_ : seconds_;
  if (auto* rt = gameObject().GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({x_.Evaluate(t), y_.Evaluate(t)});
  const float s = scale_.Evaluate(t);
  transform().localScale = {s, s, 1};
  if (elapsed_ < seconds_) return;
  landed_ = true;
  if (onLanded_) onLanded_();
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace rewards
