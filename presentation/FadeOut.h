// Fades an effect copy's sprite from its full tint to nothing over a set time, then hands the
// copy back (to the pool when it is one of its templates). The gravity arrows use it: each wave
// of a trail vanishes on its own while the next one shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace presentation {

class FadeOut : public engine::Component {
 public:
  float seconds = 0.6f;

  void OnEnable() override;
  void Update() override;

 private:
  engine::SpriteRenderer* sprite_ = nullptr;
  float alpha_ = 1.f;
  float age_ = 0;
};

}  // namespace presentation
