#include "presentation/MissionIconView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/MissionItemRooting.h"

namespace presentation {

void MissionIconView::LateUpdate() {
  auto* flight = GetComponent<MissionItemRooting>();
  if (!flight || flight->sprite == shown_) return;
  shown_ = flight->sprite;
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetSprite(shown_);
}

}  // namespace presentation
