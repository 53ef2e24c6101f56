/*
 * Keeps its object on the one it follows and steps a texture offset on a timer that starts when
 * the component is enabled.
 */
#include "presentation/LineRendererManager.h"

#include "foundation/SoundManager.h"

namespace presentation {

void LineRendererManager::OnEnable() {
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->BombRainbow, 0.5f);
  // A second enabling replaces the running loop; two loops would scroll the same materials twice
  // as fast.
  if (scroll_) StopCoroutine(scroll_);
  scroll_ = StartCoroutine(Scroll());
}

void LineRendererManager::SetParentsTransform(engine::GameObject* follow) {
  ParentsTransform = follow;
  if (follow) transform().SetPosition(follow->transform().position());
}

void LineRendererManager::LateUpdate() {
  if (engine::GameObject* f = ParentsTransform.Get()) transform().SetPosition(f->transform().position());
}

engine::Routine LineRendererManager::Scroll() {
  for (;;) {
    for (auto& m : LightningMat) {
      if (!m) continue;
      engine::Vec2 o = m->GetTextureOffset("_MainTex");
      o.y += 0.167f;
      // Five steps reach 0.835 and the sixth 1.002, which wraps to exactly 0, so no error builds
      // up.
      if (o.y >= 1.f) o.y = 0;
      m->SetTextureOffset("_MainTex", o);
    }
    co_await engine::WaitSeconds(DelayTime);
  }
}

void LineRendererManager::OnDestroy() {
  for (auto& m : LightningMat)
    if (m) m->SetTextureOffset("_MainTex", {0, 0});
}

}  // namespace presentation
