/*
 * Routes colour and alpha keys through Target, which finds this object's renderer and remembers
 * it, while sprite keys look up a SpriteRenderer each time.
 */
#include "presentation/AnimTint.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace presentation {

engine::Renderer* AnimTint::Target() const {
  // A copy of this component (a pooled template's) holds its source's renderer: not ours.
  if (engine::Component* c = renderer_.Get(); c && &c->gameObject() == &gameObject())
    return static_cast<engine::Renderer*>(c);
  auto* r = GetComponent<engine::Renderer>();
  // Replaces a handle copied from another object. If no renderer is found the handle stays empty,
  // and the next key searches again.
  renderer_ = r;
  return r;
}

engine::Color AnimTint::AnimColor() const {
  auto* r = Target();
  return r ? r->GetColor() : engine::Color::White();
}

void AnimTint::SetAnimColor(const engine::Color& color) {
  if (auto* r = Target()) r->SetColor(color);
}

void AnimTint::SetAnimAlpha(float alpha) {
  // The current colour is read first so that red, green and blue survive and only alpha changes.
  engine::Renderer* r = Target();
  engine::Color c = r ? r->GetColor() : engine::Color::White();
  c.a = alpha;
  if (r) r->SetColor(c);
}

void AnimTint::SetAnimSprite(const std::string& spriteName) {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetSprite(spriteName);
}

}  // namespace presentation
