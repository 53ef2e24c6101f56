// Routes the pointer to the interface before the world sees it. Presses hit the topmost
// raycast-target graphic (highest canvas first, later siblings over earlier ones); a press that
// hits one never reaches the world's colliders. Handlers get down, up, click, enter, exit and,
// once the pointer has moved past the drag threshold, begin-drag, drag and end-drag; a drag that
// starts over a button inside a scroll view scrolls and cancels the click. Also answers whether
// the pointer is over a control, and tells the driver where a control's centre is.
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class EventSystem {
 public:
  // Hooks into input and drawing; canvases call it, so any scene with a canvas is served.
  static void Ensure();
  // Whether a raycast-target control lies under the pointer's present position.
  static bool IsPointerOverGameObject();
  static bool IsPointerOverGameObject(Vec2 screen);
  // The object of the topmost raycast-target graphic under a screen point.
  static GameObject* RaycastTop(Vec2 screen);

  // Pixels the pointer must move from the press before a drag begins.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);
  // Priority of the pointer consumer, above the world colliders' 0.
  static constexpr int kPointerPriority = 100;

  static GameObject* selected();
  static void SetSelected(GameObject* obj);

  // The state of the one pointer (tests and the driver's dump).
  static const PointerEventData& pointer();
  static bool HandlePointer(const PointerEvent& e);
};

}  // namespace engine::ui
