/*
 * Drives two material values from a coroutine that StartShine launches. SetBoth is the one way to
 * the material, and it does nothing when the object has no renderer.
 */
#include "presentation/ShiningItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace presentation {

void ShiningItem::Start() {
  if (auto* r = GetComponent<engine::Renderer>()) material_ = &r->material();
}

void ShiningItem::SetBoth(const char* key, float value) {
  // Looked up here too, since a shine may be asked for before Start has run.
  if (!material_)
    if (auto* r = GetComponent<engine::Renderer>()) material_ = &r->material();
  if (material_) material_->SetFloat(key, value);
}

void ShiningItem::StartShine() {
  isShining = true;
  StartCoroutine(Shine());
}

engine::Routine ShiningItem::Shine() {
  float elapsed = 0;
  // A shiningTime of zero or less must not be divided by.
  const float speed = shiningTime > 0 ? 1.f / shiningTime : 1.f;
  SetBoth("_Width", width);
  while (elapsed <= shiningTime) {
    elapsed += engine::Time::deltaTime();
    SetBoth("_TimeController", std::clamp(elapsed * speed, 0.f, 1.f));
    co_await engine::NextFrame();
  }
  co_await engine::WaitSeconds(1.f);
  SetBoth("_Width", 0);
  isShining = false;
}

void ShiningItem::OnDestroy() {
  SetBoth("_Width", 0.2f);
  SetBoth("_TimeController", 0);
}

}  // namespace presentation
