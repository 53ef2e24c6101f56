// Moving and resizing in the world-map page editor: dragging a decoration or a stage button
// moves it on its page; dragging the small handle on its corner resizes it, the opposite corner
// staying where it was. Pointer moves are turned into page units whatever the view's zoom.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace editor {

class PageObjectDrag : public engine::Component, public engine::ui::IDragHandler {
 public:
  // On the corner handle: the drag resizes the handle's parent instead of moving it.
  bool resize = false;
  static constexpr float kMinSize = 8;

  void OnDrag(engine::ui::PointerEventData& e) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace editor
