// A sweeping shine over a sprite or an interface image: the material's "_TimeController" runs
// from 0 to 1 over the shine's time with the band "_Width" wide, then the band closes a second
// later. The material may be shared, so it is left at its resting values when the shine goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Renderer;
class Material;
}

namespace presentation {

class ShiningItem : public engine::Component {
 public:
  float shiningTime = 1.f;
  float width = 0.2f;
  bool isShining = false;

  void StartShine();

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Shine();
  void SetBoth(const char* key, float value);
  engine::Material* material_ = nullptr;
};

}  // namespace presentation
