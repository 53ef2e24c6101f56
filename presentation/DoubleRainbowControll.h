// Flies two parts of an effect to their midpoint over a short time, then starts the effect's own
// clip (trigger "Start"): the closing swing of a paired effect.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace presentation {

class DoubleRainbowControll : public engine::Component {
 public:
  engine::Handle<engine::GameObject> rainbowPart_0, rainbowPart_1;
  float moveTime = 0.15f;
  engine::Vec2 midPosition{};

  void StartAnimation(engine::GameObject* from0, engine::GameObject* from1, float time);
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Run(engine::Vec3 a, engine::Vec3 b);
};

}  // namespace presentation
