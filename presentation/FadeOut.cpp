/*
 * OnEnable restarts the age and restores the full alpha; Update lowers it in a straight line and
 * removes the object at zero.
 */
#include "presentation/FadeOut.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/ParticleUnit.h"

namespace presentation {

void FadeOut::OnEnable() {
  if (!sprite_) {
    sprite_ = GetComponent<engine::SpriteRenderer>();
    // Read only once: on a later enable the sprite still carries the faded alpha.
    if (sprite_) alpha_ = sprite_->color.a;
  }
  age_ = 0;
  if (sprite_) sprite_->color.a = alpha_;
}

void FadeOut::Update() {
  age_ += engine::Time::deltaTime();
  const float left = seconds > 0 ? std::clamp(1.f - age_ / seconds, 0.f, 1.f) : 0.f;
  if (sprite_) sprite_->color.a = alpha_ * left;
  if (left <= 0) ParticleUnit::Remove(&gameObject());
}

}  // namespace presentation
