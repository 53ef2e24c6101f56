// The rectangle of an interface object, laid out inside its parent's rectangle: anchors give
// the part of the parent it is tied to (a point when min equals max, a stretch otherwise),
// sizeDelta what it adds to that span, the pivot the point that anchoredPosition places and
// that scaling turns about. anchoredPosition is the transform's local position, so tweens that
// move or scale the transform move and scale the control. Draw order among siblings is the
// transform's child order. Canvas units are the canvas's reference pixels, y up from the
// canvas's bottom-left; screen units are device pixels, y up, as touches arrive.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;

// Where a rectangle lies in canvas units: its pivot point, the scale its local units carry
// (product of the scales above it) and the rectangle itself; local is the same rectangle in its
// own units relative to the pivot (kept apart because a scale of 0 would lose it).
struct UIFrame {
  Vec2 pivot{};
  Vec2 scale{1, 1};
  Rect rect{};
  Rect local{};
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  // Layout groups leave this one where it is.
  bool ignoreLayout = false;

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // Corner offsets from the anchor corners (lower-left and upper-right edges).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // Fills the parent, inset by the given margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Sets sizeDelta so that the rectangle gets this size with the present anchors.
  void SetSize(Vec2 size);
  // A fixed-size rectangle at one anchor point.
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});

  // The rectangle relative to the pivot, in local units.
  Rect rect() const;
  Vec2 size() const;
  UIFrame frame() const;
  Rect CanvasRect() const { return frame().rect; }
  // Device pixels (y up); corners lower-left, upper-left, upper-right, lower-right.
  Rect ScreenRect() const;
  std::array<Vec2, 4> GetWorldCorners() const;
  // A screen point in this rectangle's local units, relative to the pivot.
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }

  // The canvas this rectangle is drawn on (the nearest canvas above, itself included).
  Canvas* canvas() const;
  RectTransform* parentRect() const;
  bool WantsUpdate() const override { return false; }

  // The child's frame from its parent's, for walks down the hierarchy.
  static UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);
  // The frame of any object below a canvas (objects without a rectangle span their parent's).
  static UIFrame FrameOf(const GameObject& obj);
  static RectTransform* Of(GameObject& obj);

 private:
  Vec2 ParentLocalSize() const;
};

// Device pixels per canvas unit for an object (1 when it is on no canvas).
float ScreenScaleOf(const GameObject& obj);

// The rectangle component of obj, added when missing.
RectTransform& EnsureRect(GameObject& obj);

}  // namespace engine::ui
