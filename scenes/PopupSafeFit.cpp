#include "scenes/PopupSafeFit.h"

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "scenes/PopupPanel.h"

namespace scenes {

namespace {

namespace ui = engine::ui;

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The frame's rectangle and its children's, at scale 1 whatever its opening clip does to it, in
// the popup's own units about its centre.
engine::Rect ContentOf(engine::GameObject& panel) {
  auto* pr = panel.GetComponent<ui::RectTransform>();
  if (!pr) return {};
  const engine::Vec2 at = pr->anchoredPosition();
  const engine::Rect own = pr->rect();
  ui::UIFrame frame;
  frame.pivot = at;
  frame.rect = {own.x + at.x, own.y + at.y, own.width, own.height};
  frame.local = own;
  engine::Rect out = frame.rect;
  for (const auto& child : panel.children()) {
    if (!child->activeSelf() || !child->GetComponent<ui::RectTransform>()) continue;
    out = Union(out, ui::RectTransform::ChildFrame(frame, *child).rect);
  }
  return out;
}

}  // namespace

void PopupSafeFit::Attach(engine::GameObject* popup) {
  if (popup && popup->FindChild(PopupPanel::kPanel, false) && !popup->GetComponent<PopupSafeFit>())
    popup->AddComponent<PopupSafeFit>()->Fit();
}

void PopupSafeFit::Fit() {
  auto* rt = GetComponent<ui::RectTransform>();
  ui::RectTransform* host = rt ? rt->parentRect() : nullptr;
  if (!rt || !host) return;
  engine::GameObject* panel = gameObject().FindChild(PopupPanel::kPanel, false);
  if (!panel) return;
  if (!measured_) {
    content_ = ContentOf(*panel);
    // What stands on the popup's bottom edge outside the frame (the coin counter below a stage
    // popup, clear of the ad banner) keeps its place above the safe area's foot; the frame keeps
    // above it.
    for (const auto& child : gameObject().children()) {
      auto* r = child.get() != panel && child->activeSelf() ? child->GetComponent<ui::RectTransform>() : nullptr;
      if (!r || r->anchorMin.y != 0 || r->anchorMax.y != 0) continue;
      const engine::Vec2 at = r->anchoredPosition();
      feet_.push_back({child.get(), at});
      footTop_ = std::max(footTop_, at.y + (1 - r->pivot.y) * r->sizeDelta.y);
    }
    measured_ = true;
  }
  ui::SafeArea::Apply(*rt);
  const engine::Vec2 safe = rt->size();
  const float w = content_.width + 2 * margin, h = content_.height + 2 * margin;
  scale_ = 1;
  if (w > 0 && h > 0) scale_ = std::clamp(std::min(safe.x / w, safe.y / (h + footTop_)), 0.5f, 1.f);
  // A frame that fits keeps its size; a frame hanging past the safe area's side moves in.
  rt->transform().localScale = {scale_, scale_, 1};
  const float halfH = safe.y / 2 / scale_, halfW = safe.x / 2 / scale_;
  float dy = 0, dx = 0;
  if (content_.y + content_.height + margin > halfH) dy = halfH - (content_.y + content_.height + margin);
  if (content_.y - margin + dy < -halfH + footTop_) dy = -halfH + footTop_ - (content_.y - margin);
  // The feet stay where the template stands them above the visible foot, whatever the frame did.
  for (const Foot& f : feet_)
    if (engine::GameObject* g = f.object.Get())
      if (auto* r = g->GetComponent<ui::RectTransform>()) r->SetAnchoredPosition({f.at.x, f.at.y + safe.y / 2 - halfH - dy});
  if (content_.x + content_.width + margin > halfW) dx = halfW - (content_.x + content_.width + margin);
  if (content_.x - margin + dx < -halfW) dx = -halfW - (content_.x - margin);
  rt->SetOffsetMin({dx * scale_, dy * scale_});
  rt->SetOffsetMax({dx * scale_, dy * scale_});
  // The dim layer still covers the whole screen: in the popup's scaled units, the screen reaches
  // past the safe area by the notch.
  if (engine::GameObject* dim = gameObject().FindChild("Dim", false))
    if (auto* d = dim->GetComponent<ui::RectTransform>()) {
      const engine::Vec2 full = host->size();
      const engine::Vec2 mid{rt->anchorMin.x * full.x + safe.x / 2 + dx * scale_, rt->anchorMin.y * full.y + safe.y / 2 + dy * scale_};
      d->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      d->pivot = {0.5f, 0.5f};
      d->sizeDelta = {full.x / scale_ + 4, full.y / scale_ + 4};
      d->SetAnchoredPosition({(full.x / 2 - mid.x) / scale_, (full.y / 2 - mid.y) / scale_});
    }
}

void PopupSafeFit::LateUpdate() {
  const engine::Rect key = engine::ui::SafeArea::LayoutKey();
  if (key == fittedTo_) return;
  fittedTo_ = key;
  Fit();
}

}  // namespace scenes
