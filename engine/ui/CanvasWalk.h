// One pass over every canvas layer in drawing order, giving each visible graphic its screen
// rectangle, clip, fade and whether presses may stop on it. Drawing walks the list forwards;
// hit tests walk it backwards, so what is drawn on top is what takes the press.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class UIGraphic;
class Canvas;

struct CanvasItem {
  UIGraphic* graphic = nullptr;
  Canvas* layer = nullptr;
  Rect screen{};
  float pixelScale = 1;  // device pixels per local unit (x)
  float alpha = 1;       // groups above
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip{};
  int clipDepth = 0;     // masks above, so the renderer may group them
};

class CanvasWalk {
 public:
  static std::vector<CanvasItem> Collect();
  // The topmost item under a screen point that takes presses; null when none does.
  static const CanvasItem* Hit(const std::vector<CanvasItem>& items, Vec2 screen);
};

}  // namespace engine::ui
