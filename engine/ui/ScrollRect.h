// A scroll view: a content rectangle dragged inside a viewport. Clamped content stops at the
// edges, elastic content stretches past them under the finger and springs back, and with
// inertia a released drag keeps moving and slows down (the deceleration rate is the share of
// speed left after one second). normalizedPosition runs 0..1 on each axis (0 = left / bottom);
// onValueChanged fires whenever the content moves, by drag, inertia or code.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IInitializeDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // this object's rectangle when not set
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Content units one wheel notch moves; a view that scrolls on one axis takes either wheel.
  float scrollSensitivity = 60.f;
  UIEvent<Vec2> onValueChanged;
  // Scroll bars follow the content, and dragging them scrolls it.
  void SetHorizontalScrollbar(Scrollbar* bar) { BindScrollbar(0, bar); }
  void SetVerticalScrollbar(Scrollbar* bar) { BindScrollbar(1, bar); }

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  bool WantsUpdate() const override { return true; }
  const char* TypeName() const { return "ScrollRect"; }

 private:
  struct Bounds {
    Vec2 viewMin, viewMax, contentMin, contentMax;  // in the content's parent units
  };
  RectTransform* ViewRect() const;
  bool ComputeBounds(Bounds& b) const;
  // How far the content must move (parent units) so that it covers the view as allowed.
  Vec2 Offset(const Bounds& b, Vec2 delta) const;
  Vec2 PointerInParent(Vec2 screen) const;
  void SetContentPosition(Vec2 p);
  void SetNormalizedAxis(int axis, float v);
  void Notify();
  void SyncScrollbars();
  void BindScrollbar(int axis, Scrollbar* bar);
  Handle<Scrollbar> bars_[2];
  int barListener_[2] = {0, 0};

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 prevPosition_{};
  Bounds prevBounds_{};
  bool hasPrev_ = false;
  bool syncing_ = false;
};

}  // namespace engine::ui
