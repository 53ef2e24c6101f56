/*
 * Init reads both halves' positions, builds this half's flight curves and starts Run, which moves
 * and scales the object until animTime. Both halves run the same code, but only the master plays
 * sounds, shoots strokes, shows the burst and calls ReleaseAnim. Both isMaster and differentPart
 * must be set before Init, and both halves should still be at their starting places when it reads
 * them.
 */
#include "presentation/DoubleRainbowPart.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraShake.h"
#include "presentation/DoubleRainbowLightning.h"

namespace presentation {

using board::EDirection;

void DoubleRainbowPart::Init() {
  // Kept from the start and handed to ReleaseAnim at the end, so the release names the epoch in
  // which this effect began.
  epoch_ = AnimationManager::Epoch();
  released_ = false;
  const engine::Vec3 P = transform().position();
  DoubleRainbowPart* other = differentPart.Get();
  const engine::Vec3 Q = other ? other->transform().position() : P;
  const float dx = P.x - Q.x, dy = P.y - Q.y;
  float away, back;
  // Halves on the same spot have no direction between them, so isMaster decides the side. With
  // back at 0 each returns to its starting point, which is the shared one.
  if (dx * dx + dy * dy < 1e-10f) {
    direction = isMaster ? EDirection::LEFT : EDirection::RIGHT;
    away = 1.4f;
    back = 0;
  } else {
    away = 1.0f;
    // For halves 0.8 apart, at x 0 and 0.8, the left one flies to -1.0 and swings to 0.4; the
    // right one flies to 1.8 and swings to 0.4 too.
    back = 0.4f;
    // The x difference is tested first, so a diagonal pair parts sideways.
    if (dx < -0.1f) direction = EDirection::LEFT;
    else if (dx > 0.1f) direction = EDirection::RIGHT;
    else if (dy < -0.1f) direction = EDirection::DOWN;
    else if (dy > 0.1f) direction = EDirection::UP;
  }
  float ux = 0, uy = 0;
  switch (direction) {
    case EDirection::UP: uy = 1; break;
    case EDirection::DOWN: uy = -1; break;
    case EDirection::LEFT: ux = -1; break;
    case EDirection::RIGHT: ux = 1; break;
    default: break;
  }
  // Out by 0.4 s, held until 1.4 s, then swung in by 1.6 s. Past the last key the curve keeps its
  // end value, so the half stays at the meeting point until animTime.
  MoveCurve_X.Set({{0, P.x}, {0.4f, P.x + ux * away}, {1.4f, P.x + ux * away}, {1.6f, P.x - ux * back}});
  MoveCurve_Y.Set({{0, P.y}, {0.4f, P.y + uy * away}, {1.4f, P.y + uy * away}, {1.6f, P.y - uy * back}});
  StopAllCoroutines();
  StartCoroutine(Run());
}

engine::GameObject* DoubleRainbowPart::GetLineObject() {
  // Strokes that have switched themselves off are used again before a new one is made.
  for (auto it = Lines.rbegin(); it != Lines.rend(); ++it)
    if (engine::GameObject* g = it->Get(); g && !g->activeSelf()) return g;
  if (!LineObject) return nullptr;
  engine::GameObject* g = engine::GameObject::Instantiate(LineObject, &gameObject());
  if (g) Lines.emplace_back(g);
  return g;
}

void DoubleRainbowPart::LineInit() {
  engine::GameObject* g = GetLineObject();
  DoubleRainbowPart* other = differentPart.Get();
  if (!g || !other) return;
  g->SetActive(true);
  if (auto* stroke = g->GetComponent<DoubleRainbowLightning>())
    stroke->RendererSetting(&gameObject(), &other->gameObject(), direction, ScaleCurve.LastValue());
}

engine::Routine DoubleRainbowPart::Run() {
  co_await engine::NextFrame();
  if (isMaster)
    if (auto* sm = foundation::SoundManager::GetInstance()) {
      sm->Play(sm->BombDoubleRainbow, 0.5f);
      sm->Play(sm->DoubleRainbowReady, 0.5f);
    }
  float t = 0, strokeTimer = 0;
  bool burst = false;
  while (t < animTime) {
    const float dt = engine::Time::deltaTime();
    t += dt;
    strokeTimer -= dt;
    transform().SetPosition({MoveCurve_X.Evaluate(t), MoveCurve_Y.Evaluate(t), 0});
    const float s = ScaleCurve.Evaluate(t);
    transform().localScale = {s, s, 1};
    if (isMaster) {
      // The burst flag keeps this to one time, as the condition holds on every later frame.
      if (!burst && t > showParticleTime) {
        burst = true;
        if (auto* am = AnimationManager::GetInstance())
          am->ShowDoubleRainbowPop({MoveCurve_X.LastValue(), MoveCurve_Y.LastValue(), 0});
        if (auto* shake = CameraShake::GetInstance()) shake->Shaking(1.f, 0.3f);
      }
      // With the default times strokes start between 0.4 s and 1.35 s, so the last one begins
      // before the swing at 1.4 s.
      if (strokeTimer < 0 && t > showLightningTime && t < showParticleTime - 0.25f) {
        const int n = engine::Random::Visual().Range(0, 2) == 0 ? 1 : 2;
        for (int i = 0; i < n; ++i) LineInit();
        strokeTimer = engine::Random::Visual().Range(0.15f, 0.25f);
      }
    }
    co_await engine::NextFrame();
  }
  transform().SetPosition({MoveCurve_X.LastValue(), MoveCurve_Y.LastValue(), 0});
  // Only one half releases, so the pair gives a single release, and it comes before the wait and
  // the destruction below.
  if (isMaster && !released_) {
    released_ = true;
    AnimationManager::ReleaseAnim(epoch_);
  }
  co_await engine::WaitSeconds(0.5f);
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace presentation
