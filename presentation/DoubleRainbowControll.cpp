/*
 * StartAnimation places both parts at their sources and works out the midpoint, then Run eases
 * them there and fires the animator's trigger. The start positions are passed by value, so the
 * flight no longer depends on the source objects once it has begun.
 */
#include "presentation/DoubleRainbowControll.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace presentation {

void DoubleRainbowControll::StartAnimation(engine::GameObject* from0, engine::GameObject* from1, float time) {
  if (engine::GameObject* p = rainbowPart_0.Get()) p->SetActive(true);
  if (engine::GameObject* p = rainbowPart_1.Get()) p->SetActive(false);
  const engine::Vec3 a = from0 ? from0->transform().position() : engine::Vec3{};
  // Without a second source both ends fall on the first, so the midpoint is that same place.
  const engine::Vec3 b = from1 ? from1->transform().position() : a;
  midPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
  if (engine::GameObject* p = rainbowPart_0.Get()) p->transform().SetPosition(a);
  if (engine::GameObject* p = rainbowPart_1.Get()) p->transform().SetPosition(b);
  moveTime = time;
  StartCoroutine(Run(a, b));
}

engine::Routine DoubleRainbowControll::Run(engine::Vec3 a, engine::Vec3 b) {
  float t = 0;
  const engine::Vec3 mid{midPosition.x, midPosition.y, 0};
  while (t < moveTime) {
    t += engine::Time::deltaTime();
    const float s = moveTime > 0 ? std::min(t / moveTime, 1.f) : 1.f;
    // Smoothstep, slow at both ends: a quarter of the time gives about 0.16 of the way, half gives
    // 0.5.
    const float k = s * s * (3.f - 2.f * s);
    // The handle is read again each frame, as a part may be destroyed during the flight.
    if (engine::GameObject* p = rainbowPart_0.Get()) p->transform().SetPosition(a + (mid - a) * k);
    if (engine::GameObject* p = rainbowPart_1.Get()) p->transform().SetPosition(b + (mid - b) * k);
    co_await engine::NextFrame();
  }
  if (auto* animator = GetComponent<engine::Animator>(); animator && animator->HasParameter("Start"))
    animator->SetTrigger("Start");
}

}  // namespace presentation
