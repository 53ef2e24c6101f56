#include "presentation/MissionIconView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/MissionItemRooting.h"

namespace presentation {

void MissionIconView::LateUpdate() {
  MissionItemRooting* flight = flight_.Get();
  if (!flight) {
    flight_ = flight = GetComponent<MissionItemRooting>();
    seenSettings_ = kNoneSeen;  // another flight counts its own settings
  }
  if (!flight || flight->SpriteSettings() == seenSettings_) return;
  seenSettings_ = flight->SpriteSettings();
  if (flight->Sprite() == shown_) return;
  shown_ = flight->Sprite();
  engine::SpriteRenderer* r = renderer_.Get();
  if (!r) renderer_ = r = GetComponent<engine::SpriteRenderer>();
  if (r) r->SetSprite(shown_);
}

void MissionIconView::Relink(const engine::CloneMap& map) {
  flight_ = map.Of(flight_.Get());
  renderer_ = map.Of(renderer_.Get());
}

}  // namespace presentation
