/*
 * Passes a picture name on to the object's renderer, which it looks up only when its handle is
 * empty.
 */
#include "presentation/MissionIconView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace presentation {

void MissionIconView::Show(const std::string& sprite) {
  if (sprite == shown_) return;
  shown_ = sprite;
  engine::SpriteRenderer* r = renderer_.Get();
  if (!r) renderer_ = r = GetComponent<engine::SpriteRenderer>();
  if (r) r->SetSprite(shown_);
}

// Otherwise a clone would keep the handle copied from its source.
void MissionIconView::Relink(const engine::CloneMap& map) { renderer_ = map.Of(renderer_.Get()); }

}  // namespace presentation
