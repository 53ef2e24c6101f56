// Clips the objects below it to its rectangle, for drawing and for presses alike: a scroll
// view's viewport carries one so that rows scrolled out of view neither show nor take taps.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {
 public:
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine::ui
