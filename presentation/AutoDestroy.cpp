/*
 * Enabling the object draws its lifetime and starts a coroutine that waits that long, then passes
 * the whole object to ParticleUnit::Remove.
 */
#include "presentation/AutoDestroy.h"

#include "engine/core/Random.h"
#include "presentation/ParticleUnit.h"

namespace presentation {

void AutoDestroy::OnEnable() {
  destroyTime = minTime > maxTime ? minTime : engine::Random::Visual().Range(minTime, maxTime);
  StartCoroutine(Expire(destroyTime));
}

engine::Routine AutoDestroy::Expire(float seconds) {
  co_await engine::WaitSeconds(seconds);
  ParticleUnit::Remove(&gameObject());
}

}  // namespace presentation
