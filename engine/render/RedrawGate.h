// Decides whether the window draws a frame at all. A screen that stands still (a title, a world
// map nobody touches) would otherwise be drawn and shown sixty times a second for nothing, which
// on a phone is battery. A frame is drawn when its commands differ from the picture last shown,
// when a sprite or texture changed since (a picture replaced under the same sprite), or when the
// window lost what it showed (exposed again, resized, restored). The game still steps every frame:
// only the drawing is skipped, so a tap or an animation shows in the very frame it changes the list.
#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine {

class RedrawGate {
 public:
  // True when `frame` must be drawn; the gate then keeps it as the picture on screen.
  // `spriteChanges` is the sprite library's change count at the time the frame was built.
  bool ShouldDraw(const DrawList& frame, uint64_t spriteChanges);
  // The window's picture is gone or stale: the next frame is drawn whatever it holds.
  void Invalidate() { shownValid_ = false; }

 private:
  DrawList shown_;
  uint64_t spriteChanges_ = 0;
  bool shownValid_ = false;
};

}  // namespace engine
