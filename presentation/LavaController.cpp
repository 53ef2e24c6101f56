/*
 * Moves a piece along one axis while an animator state plays. Entry turns the direction flags into
 * a slide, each update reads the slide at the state's normalised time, and exit reverses the order
 * change, so the flags must be set before the state is entered.
 */
#include "presentation/LavaController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace presentation {

float LavaController::Slide::Evaluate(float t) const {
  // A length of zero or less ends here, so the division below never meets it.
  if (length <= 0 || t >= length) return to;
  if (t <= 0) return from;
  const float s = t / length;
  // Smoothstep: from 0 to 0.8 at s = 0.25 gives 0.8 * 0.15625 = 0.125.
  return from + (to - from) * s * s * (3.f - 2.f * s);
}

namespace {
bool Flag(engine::Animator& a, const char* name) { return a.HasParameter(name) && a.GetBool(name); }
}  // namespace

void LavaController::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
  engine::GameObject& obj = animator.gameObject();
  sprite_ = obj.GetComponent<engine::SpriteRenderer>();
  const engine::Vec3 p = obj.transform().position();
  float offset;
  if (Flag(animator, "UP") || Flag(animator, "DOWN")) {
    slide_.alongY = true;
    // UP wins if both are set; a piece at y = 2 then slides from 1.2 to 2.
    offset = Flag(animator, "UP") ? -0.8f : 0.8f;
  } else {
    slide_.alongY = false;
    // LEFT is not read: whatever is not RIGHT starts on the positive side.
    offset = Flag(animator, "RIGHT") ? -0.8f : 0.8f;
  }
  const float c = slide_.alongY ? p.y : p.x;
  slide_.from = c + offset;
  slide_.to = c;
  slide_.length = state.length;
  slide_.keyCount = 2;
  if (auto* r = sprite_.Get()) --r->sortingOrder;
}

void LavaController::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
  engine::Transform& t = animator.gameObject().transform();
  engine::Vec3 p = t.position();
  const float v = slide_.Evaluate(state.normalizedTime);
  if (slide_.alongY) p.y = v;
  else p.x = v;
  p.z = 0;
  t.SetPosition(p);
}

void LavaController::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
  (void)state;
  if (auto* r = sprite_.Get()) ++r->sortingOrder;
  for (const char* flag : {"UP", "DOWN", "LEFT", "RIGHT"})
    if (animator.HasParameter(flag)) animator.SetBool(flag, false);
}

}  // namespace presentation
