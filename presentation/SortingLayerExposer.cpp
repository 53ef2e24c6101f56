/*
 * Apply copies the two public fields to the renderer; later changes to them need another Apply.
 */
#include "presentation/SortingLayerExposer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace presentation {

void SortingLayerExposer::Apply() {
  if (auto* r = GetComponent<engine::Renderer>()) {
    r->SetSortingLayer(SortingLayerName);
    r->sortingOrder = SortingOrder;
  }
}

}  // namespace presentation
