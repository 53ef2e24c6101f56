#include "presentation/EffectClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/DynamicObjectPool.h"

namespace presentation {

void EffectClip::Play(float length, float releaseAt, std::function<void()> release) {
  StopAllCoroutines();
  release_ = std::move(release);
  playing_ = true;
  StartCoroutine(Run(std::max(length, releaseAt), releaseAt));
}

engine::Routine EffectClip::Run(float length, float releaseAt) {
  if (release_) {
    if (releaseAt > 0.f) co_await engine::WaitSeconds(releaseAt);
    // Taken out first, so that a release which starts another clip on this copy is not lost.
    auto release = std::move(release_);
    release_ = {};
    release();
  }
  if (length > releaseAt) co_await engine::WaitSeconds(length - releaseAt);
  playing_ = false;
  engine::GameObject* obj = &gameObject();
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool || !pool->PoolObject(obj, false)) engine::GameObject::Destroy(obj);
}

}  // namespace presentation
