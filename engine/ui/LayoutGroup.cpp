/*
 * Gives the concrete groups their shared steps: choosing the children, finding where their block
 * starts, and pinning each child in place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::Awake() { EnsureRect(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject().children()) {
    if (!ch->activeSelf() || ch->IsDestroyPending()) continue;
    auto* rt = ch->GetComponent<RectTransform>();
    if (rt && !rt->ignoreLayout) out.push_back(rt);
  }
  return out;
}

Vec2 LayoutGroup::BlockStart(Vec2 block) const {
  Vec2 size = gameObject().GetComponent<RectTransform>()->size();
  float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
  int a = int(childAlignment);
  // The alignment index reads as a 3 by 3 grid: 5 gives column 2 and row 1, so fractions 1 and
  // 0.5, right edge and middle height.
  float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
  return {padding.left + (innerW - block.x) * fx, padding.top + (innerH - block.y) * fy};
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, Vec2 size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // Anchored positions run upwards from the top-left anchor, so y is negated. A 100 x 40 child
  // with a centred pivot placed at (10, 20) gets (60, -40).
  child.SetAnchoredPosition({x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)});
}

}  // namespace engine::ui
