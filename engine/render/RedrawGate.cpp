/*
 * Compares the whole draw list only when the flag and change count already match, and copies it
 * only when drawing.
 */
#include "engine/render/RedrawGate.h"

namespace engine {

bool RedrawGate::ShouldDraw(const DrawList& frame, uint64_t spriteChanges) {
  if (shownValid_ && spriteChanges == spriteChanges_ && frame == shown_) return false;
  shown_ = frame;
  spriteChanges_ = spriteChanges;
  shownValid_ = true;
  return true;
}

}  // namespace engine
