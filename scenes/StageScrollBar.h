// The custom scroll bar of the stage lists: a handle that follows the list's position, can be
// tapped or dragged to jump the list, and hides itself 4 s after it was last used. The list
// shows it again on every scroll.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

class StageScrollBar : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IDragHandler {
 public:
  static constexpr float kHideAfterSeconds = 4;

  engine::Handle<engine::ui::RectTransform> ScrollButton;  // the handle
  // The list the bar drives, with a position from 0 (top) to 1 (bottom).
  std::function<void(float)> onValue;
  float ScrollActiveDelay = kHideAfterSeconds - 0.1f;

  void SetScrollActiveDelay(float seconds) { ScrollActiveDelay = seconds; }
  // Places the handle for a list position, 0 the top and 1 the bottom.
  void ScrollRectValueChange(float v);
  // Shown and its idle time back to 0.
  void Wake();
  bool Shown() const { return shown_; }
  // The handle's height above the bar's foot.
  float HandleY() const;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void Update() override;
  bool WantsUpdate() const override { return true; }

 private:
  void SetShown(bool on);
  void Jump(engine::Vec2 screen);
  float Travel() const;
  bool shown_ = true;
};

}  // namespace scenes
