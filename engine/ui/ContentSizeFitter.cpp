/*
 * Copies the content's preferred size onto the rectangle in LateUpdate or on a direct Fit call,
 * one axis at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

void ContentSizeFitter::Awake() { EnsureRect(gameObject()); }

void ContentSizeFitter::Fit() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Vec2 want;
  // A layout group wins over a graphic; with neither, the size is left alone.
  if (auto* lg = gameObject().GetComponent<LayoutGroup>()) want = lg->PreferredSize();
  else if (auto* g = gameObject().GetComponent<UIGraphic>()) want = g->PreferredSize();
  else return;
  Vec2 s = rt->size();
  if (horizontalFit == FitMode::PreferredSize) s.x = want.x;
  if (verticalFit == FitMode::PreferredSize) s.y = want.y;
  if (s != rt->size()) rt->SetSize(s);
}

}  // namespace engine::ui
