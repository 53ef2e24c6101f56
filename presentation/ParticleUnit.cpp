/*
 * Each time the component is enabled, a coroutine waits Timer seconds, then offers its object to
 * the pool and destroys it if there is no pool or the pool refuses.
 */
#include "presentation/ParticleUnit.h"

#include "engine/core/GameObject.h"
#include "foundation/DynamicObjectPool.h"

namespace presentation {

void ParticleUnit::Remove(engine::GameObject* obj) {
  if (!obj) return;
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool || !pool->PoolObject(obj, false)) engine::GameObject::Destroy(obj);
}

void ParticleUnit::OnEnable() { StartCoroutine(Expire(Timer)); }

engine::Routine ParticleUnit::Expire(float seconds) {
  co_await engine::WaitSeconds(seconds);
  Remove(&gameObject());
}

}  // namespace presentation
