/*
 * Carries an object to a target that may itself move. StartAnim stores target and callback and
 * starts Fly, which reads the target's position again every frame and so bends the path toward it.
 */
#include "presentation/Moving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/SoundManager.h"

namespace presentation {

void Moving::StartAnim(engine::Vec3 start, engine::GameObject* end, std::function<void()> action, float time,
                       bool withSound) {
  if (withSound)
    if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->RemainMoveFireworkShoot, 0.5f);
  end_ = end;
  // Without an end object the flight stays at its start but still takes its time and reports.
  lastEnd_ = end ? end->transform().position() : start;
  action_ = std::move(action);
  MoveTime = time;
  flying_ = true;
  // Ends an earlier flight, so two routines never pull the object to different places.
  StopAllCoroutines();
  transform().SetPosition(start);
  StartCoroutine(Fly(start));
}

engine::Routine Moving::Fly(engine::Vec3 start) {
  float t = 0;
  while (t < MoveTime) {
    t += engine::Time::deltaTime();
    if (engine::GameObject* e = end_.Get()) lastEnd_ = e->transform().position();
    const float k = MoveTime > 0 ? (t < MoveTime ? t / MoveTime : 1.f) : 1.f;
    // Eased on both axes, as the flight curves of the missile are.
    const float s = k * k * (3.f - 2.f * k);
    transform().SetPosition(start + (lastEnd_ - start) * s);
    co_await engine::NextFrame();
  }
  if (engine::GameObject* e = end_.Get()) lastEnd_ = e->transform().position();
  transform().SetPosition(lastEnd_);
  co_await engine::NextFrame();
  flying_ = false;
  // Moved out and cleared before the call, so the callback may start a new flight without its new
  // action being wiped.
  auto action = std::move(action_);
  action_ = {};
  if (action) action();
}

}  // namespace presentation
