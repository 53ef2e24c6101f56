#include "presentation/AnimTint.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace presentation {

engine::Color AnimTint::AnimColor() const {
  auto* r = GetComponent<engine::Renderer>();
  return r ? r->GetColor() : engine::Color::White();
}

void AnimTint::SetAnimColor(const engine::Color& color) {
  if (auto* r = GetComponent<engine::Renderer>()) r->SetColor(color);
}

void AnimTint::SetAnimSprite(const std::string& spriteName) {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetSprite(spriteName);
}

}  // namespace presentation
