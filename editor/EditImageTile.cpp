/*
 * Finds the model cell from the tile's view index at the moment of the event, so one tile serves
 * any scrolled position. A release carries no cell, and with no editor engine the event is
 * dropped.
 */
#include "editor/EditImageTile.h"

#include "editor/EditorEngine.h"

namespace editor {

void EditImageTile::OnPointerDown(engine::ui::PointerEventData&) {
  if (auto* e = EditorEngine::GetInstance()) e->Map().PointerDown(e->Map().ViewCell(index));
}

void EditImageTile::OnPointerUp(engine::ui::PointerEventData&) {
  if (auto* e = EditorEngine::GetInstance()) e->Map().PointerUp();
}

void EditImageTile::OnPointerEnter(engine::ui::PointerEventData&) {
  if (auto* e = EditorEngine::GetInstance()) e->Map().PointerEnter(e->Map().ViewCell(index));
}

void EditImageTile::OnPointerExit(engine::ui::PointerEventData&) {
  if (auto* e = EditorEngine::GetInstance()) e->Map().PointerExit(e->Map().ViewCell(index));
}

}  // namespace editor
