// A screen-space layer of interface drawn over the world. The canvas lays out in reference
// pixels (1080 x 1920 unless told otherwise) and scales to the device screen, matching its width,
// its height or a blend of the two, so the layout holds on any aspect. Canvases stack by sorting
// order (higher on top); a canvas below another canvas is part of it unless it overrides sorting,
// which the safe-area fitting uses to give sub-canvases their own drawing order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight = 0.f;
  int sortingOrder = 0;
  bool overrideSorting = false;

  // Device pixels per canvas unit.
  float scaleFactor() const;
  // The canvas area in canvas units.
  Vec2 size() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The order used for drawing and (reversed) for hits: root canvases and sub-canvases that
  // override sorting, by sorting order, ties in the order they were switched on.
  int effectiveSortingOrder() const;
  bool drawsSeparately() const { return isRootCanvas() || overrideSorting; }

  // Every active canvas that draws as its own layer, bottom first.
  static std::vector<Canvas*> Layers();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  uint64_t enableSerial_ = 0;
  // The last scale worked out and what it came from: layouts ask for it up every chain each
  // frame, and it costs a logarithm and an exponential.
  struct ScaleMemo {
    int screenW = -1, screenH = -1;
    Vec2 reference{};
    float match = 0, scale = 1;
  };
  mutable ScaleMemo scaleMemo_;
};

}  // namespace engine::ui
