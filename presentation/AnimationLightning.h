// The lightning of the mini-tutorial animations: its head runs from the start to the end point
// at a set speed and lights a particle there, then its tail follows until the bolt is gone, and
// the object switches itself off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
}

namespace presentation {

class AnimationLightning : public engine::Component {
 public:
  engine::Vec3 mStartPosition{}, mEndPosition{};
  float ParticleEndTime = 0.5f;
  float Speed = 10.f;
  engine::Handle<engine::GameObject> Particle;

  void StartLightningAnimation();
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Run();
  engine::LineRenderer* Line();
};

}  // namespace presentation
