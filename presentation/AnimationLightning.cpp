/*
 * Drives a two-point line from a coroutine, with point 1 as the head and point 0 as the tail.
 * Starting it collapses both points onto the start position, stops a run still in progress and
 * launches a new one. Run moves the head for ParticleEndTime seconds, then moves the tail until it
 * meets the head, and at last switches off the particle and the object.
 */
#include "presentation/AnimationLightning.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace presentation {

namespace {

engine::Vec3 Toward(engine::Vec3 from, engine::Vec3 to, float step) {
  const engine::Vec3 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Returns `to` itself when it is within one step, so Run can compare positions with ==: with 0.3
  // left and a step of 0.5 the point lands exactly and does not overshoot. The zero test also
  // keeps the division below from dividing by 0.
  if (len <= step || len <= 0) return to;
  return from + d * (step / len);
}

}  // namespace

engine::LineRenderer* AnimationLightning::Line() { return GetComponent<engine::LineRenderer>(); }

void AnimationLightning::StartLightningAnimation() {
  if (auto* line = Line()) {
    line->SetPositionCount(2);
    line->SetPosition(0, mStartPosition);
    line->SetPosition(1, mStartPosition);
  }
  StopAllCoroutines();
  StartCoroutine(Run());
}

engine::Routine AnimationLightning::Run() {
  co_await engine::NextFrame();
  float t = 0;
  // With the default values the head has 0.5 seconds at 10 units a second, which covers about 5
  // units.
  while (t < ParticleEndTime) {
    if (auto* line = Line()) {
      const engine::Vec3 head = Toward(line->GetPosition(1), mEndPosition, Speed * engine::Time::deltaTime());
      line->SetPosition(1, head);
      if (head == mEndPosition)
        if (engine::GameObject* p = Particle.Get()) {
          p->transform().localPosition = mEndPosition;
          if (!p->activeSelf()) p->SetActive(true);
        }
    }
    t += engine::Time::deltaTime();
    co_await engine::WaitEndOfFrame();
  }
  // The line is fetched anew on each pass, so the loop also ends if the renderer goes away.
  while (auto* line = Line()) {
    const engine::Vec3 tail = Toward(line->GetPosition(0), mEndPosition, Speed * engine::Time::deltaTime());
    line->SetPosition(0, tail);
    if (tail == line->GetPosition(1)) break;
    co_await engine::NextFrame();
  }
  if (engine::GameObject* p = Particle.Get()) p->SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace presentation
