// A bar with a handle whose length shows how much of a list is in view and whose place shows
// where: value 0..1 along its direction. Pressing or dragging the bar moves the value and tells
// onValueChanged; a scroll view moves the value silently as its content scrolls.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IDragHandler, public IInitializeDragHandler {
 public:
  UIEvent<float> onValueChanged;
  Handle<RectTransform> handleRect;  // a child of the bar's sliding area
  ScrollbarDirection direction = ScrollbarDirection::BottomToTop;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { (void)e; }
  void OnEnable() override;
  const char* TypeName() const override { return "Scrollbar"; }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);
  float value_ = 0, size_ = 0.2f;
};

}  // namespace engine::ui
