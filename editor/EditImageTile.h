// One of the 81 cells of the editor's board view: hands the pointer's press, release, entry and
// exit on it to the map editor, which paints the model cell the view shows here.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace editor {

class EditImageTile : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler {
 public:
  int index = 0;  // 0..80, row by row from the top-left cell

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace editor
