// One half of the double colour bomb's effect. The two halves fly apart, hang while the leading
// (master) half shoots short strokes between them, then swing together to their meeting point,
// where the master shows the big burst, shakes the board and lets the board go again: the blast
// waits for AnimCount, which the effect's start raised. Both halves leave half a second later.
#pragma once

#include <vector>

#include "board/EDirection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "presentation/FlatCurve.h"

namespace presentation {

class DoubleRainbowPart : public engine::Component {
 public:
  FlatCurve ScaleCurve{{{0, 0.6f}, {0.4f, 1.2f}, {1.4f, 1.2f}, {1.6f, 1.6f}, {2.0f, 0.f}}};
  FlatCurve MoveCurve_X, MoveCurve_Y;
  float animTime = 2.0f;
  float showParticleTime = 1.6f;
  float showLightningTime = 0.4f;
  engine::PrefabRef LineObject;
  std::vector<engine::Handle<engine::GameObject>> Lines;
  engine::Handle<DoubleRainbowPart> differentPart;
  bool isMaster = false;
  board::EDirection direction = board::EDirection::NONE;

  // Chooses the side, builds the flight and starts the effect; after isMaster and differentPart.
  void Init();
  void LineInit();
  engine::GameObject* GetLineObject();

  bool released() const { return released_; }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Run();
  int epoch_ = 0;
  bool released_ = false;
};

}  // namespace presentation
