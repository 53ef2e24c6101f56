// The player's marker on the world map. It stands on the current stage's button; after a stage
// was newly cleared it flies along an eased curve from the cleared stage to the next one in
// 1.5 s of frame time, shows its arrival effect and starts that button's "Level" animation.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace scenes {

class WorldMapPlayer : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 1.5f;

  engine::AnimationCurve curveX, curveY;
  engine::Handle<engine::GameObject> stageParticle;  // may be absent
  engine::Handle<engine::Animator> parentAnimator;
  // The stage the marker stands on or flies to (0 before the map places it).
  int stage = 0;

  // Puts the marker under `parent` at the world position (its depth unchanged).
  void SetPosition(engine::Transform* parent, engine::Vec3 position);
  // Flies from a button's local position, raised by its page's height in the map, to where the
  // marker stands now.
  void StageClearMove(engine::Vec3 startPosition, float worldMapLocalPositionY);
  bool moving() const { return phase_ != Phase::Idle; }

  void Update() override;
  bool WantsUpdate() const override { return true; }

 private:
  enum class Phase { Idle, Waiting, Flying };
  Phase phase_ = Phase::Idle;
  engine::Vec3 end_{};
  float t_ = 0;
};

}  // namespace scenes
