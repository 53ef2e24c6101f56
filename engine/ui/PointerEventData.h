// The one pointer as the interface's handlers see it, and the small interfaces a component
// implements to hear about presses, clicks, hovering and drags. The event system finds the
// handler by walking up from the object hit, so a label or icon inside a button passes the
// press on to the button.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  Vec2 position{};       // device pixels, y up
  Vec2 pressPosition{};
  Vec2 delta{};          // since the previous pointer event
  Vec2 scrollDelta{};    // wheel notches of a scroll event, y > 0 turned up
  Handle<GameObject> pointerPress;   // took the down (and may take the click)
  Handle<GameObject> pointerDrag;    // takes the drag, once past the threshold
  Handle<GameObject> pointerEnter;   // deepest object under the pointer
  Handle<GameObject> pressHit;       // object hit at the press
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Told at the press, before any drag, so a moving scroll view can stop under the finger.
class IInitializeDragHandler {
 public:
  virtual ~IInitializeDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// A mouse wheel turned over the object (or a child of it without a handler of its own).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
// The selected control (an input field being edited) hears when a press lands elsewhere.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
