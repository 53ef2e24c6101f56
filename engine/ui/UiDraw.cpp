#include "engine/ui/UiDraw.h"

#include "engine/ui/CanvasWalk.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

void UiDraw::Paint(DrawList& list) {
  for (const CanvasItem& it : CanvasWalk::Collect()) {
    if (it.alpha <= 0.f) continue;
    if (it.clipped && (it.clip.width <= 0 || it.clip.height <= 0)) continue;
    size_t from = list.commands.size();
    it.graphic->Paint(list, it.screen, it.pixelScale, it.alpha);
    if (it.clipped) list.ClipFrom(from, it.clip);
  }
}

}  // namespace engine::ui
