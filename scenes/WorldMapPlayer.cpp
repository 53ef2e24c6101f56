/*
 * Places the marker and flies it to a newly cleared stage's successor. Update steps the flight
 * from Waiting to Flying and back to Idle. SetPosition has to come before StageClearMove, which
 * takes the marker's position at that moment as the destination.
 */
#include "scenes/WorldMapPlayer.h"

#include "engine/core/Time.h"

namespace scenes {

void WorldMapPlayer::SetPosition(engine::Transform* parent, engine::Vec3 position) {
  float z = transform().position().z;
  transform().SetParent(parent, true);
  transform().SetPosition({position.x, position.y, z});
}

void WorldMapPlayer::StageClearMove(engine::Vec3 startPosition, float worldMapLocalPositionY) {
  // Must be read before the marker is moved to the start below, or the flight would end where it
  // begins.
  end_ = transform().localPosition;
  engine::Vec3 start{startPosition.x, startPosition.y + worldMapLocalPositionY, end_.z};
  transform().localPosition = start;
  curveX.Clear();
  curveY.Clear();
  curveX.AddKey({0, start.x, 0, 0});
  curveX.AddKey({kFlightSeconds, end_.x, 0, 0});
  curveY.AddKey({0, start.y, 0, 0});
  curveY.AddKey({kFlightSeconds, end_.y, 0, 0});
  if (auto* fx = stageParticle.Get(); fx && fx->activeSelf()) fx->SetActive(false);
  // The flight starts on the next frame, as the pages settle first.
  phase_ = Phase::Waiting;
  t_ = 0;
}

void WorldMapPlayer::Update() {
  if (phase_ == Phase::Idle) return;
  if (phase_ == Phase::Waiting) {
    phase_ = Phase::Flying;
    return;
  }
  if (t_ < kFlightSeconds) {
    // Drawn before time is added, so the first flying frame shows the exact start.
    transform().localPosition = {curveX.Evaluate(t_), curveY.Evaluate(t_), end_.z};
    t_ += engine::Time::deltaTime();
    return;
  }
  // The last drawn time may fall short of 1.5 s, so the end is set exactly before the effect and
  // animation start.
  transform().localPosition = end_;
  phase_ = Phase::Idle;
  if (auto* fx = stageParticle.Get()) fx->SetActive(true);
  if (auto* a = parentAnimator.Get()) a->SetTrigger("Level");
}

}  // namespace scenes
