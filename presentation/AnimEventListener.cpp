/*
 * Dispatches clip events by name: OnMessage compares the string, converts the argument where one
 * is needed and calls the matching method, which mostly forwards to a manager if one exists. Three
 * separate holds are touched here: the stage's isAnimOn flag, the block manager's swap flag and
 * the AnimationManager's wait counter. Releasing the counter relies on OnEnable having stored the
 * current epoch first.
 */
#include "presentation/AnimEventListener.h"

#include <string>
#include <variant>

#include "blocks/BlockManager.h"
#include "board/StageManager.h"
#include "engine/core/GameObject.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraShake.h"
#include "presentation/ShiningItem.h"

namespace presentation {

// Taken at each switch-on and not once at creation, so an object reused from the pool belongs to
// the generation of its new use.
void AnimEventListener::OnEnable() {
  epoch_ = AnimationManager::Epoch();
  releases_ = 0;
}

void AnimEventListener::Vibration() {
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Vibration();
}

void AnimEventListener::AnimStart(float t) {
  // An event without a numeric argument arrives as 0 and so raises no hold.
  if (t <= 0) return;
  board::StageManager::isAnimOn = true;
  if (auto* stage = board::StageManager::GetInstance()) stage->AnimOn(t);
}

void AnimEventListener::AnimEnd() {
  board::StageManager::isAnimOn = false;
}

// Closes swapping directly. EndAnim works on the wait counter instead and leaves this flag as it
// is.
void AnimEventListener::StartAnim() {
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->IsSwapAble = false;
}

void AnimEventListener::EndAnim() {
  // Counts only releases that really lowered the counter; an outdated epoch or a counter already
  // at 0 leaves releases_ unchanged.
  if (AnimationManager::ReleaseAnim(epoch_)) ++releases_;
}

void AnimEventListener::BigBombPop() {
  if (auto* am = AnimationManager::GetInstance()) am->ShowDoubleRhombus(transform().position());
  BoardShaking(0.3f, 0.15f);
}

void AnimEventListener::BigRainPop() {
  if (auto* am = AnimationManager::GetInstance()) am->ShowDoubleRainbowPop(transform().position());
  BoardShaking(1.f, 0.3f);
}

void AnimEventListener::RocketPop() { BoardShaking(0.15f, 0.1f); }
void AnimEventListener::RainbowShaking() { BoardShaking(0.15f, 0.1f); }
void AnimEventListener::RainbowShakingSecond() { BoardShaking(1.5f, 0.3f); }

void AnimEventListener::BoardShaking(float Time, float Strong) {
  if (auto* shake = CameraShake::GetInstance()) shake->Shaking(Time, Strong);
}

void AnimEventListener::SetActiveFalse() {
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool) return;
  // An object that no template bears the name of (a marker) is only switched off.
  if (!pool->PoolObject(&gameObject(), false)) gameObject().SetActive(false);
}

void AnimEventListener::ShineItem() {
  // The shine is looked for on the first child only, so GetChild(0) needs at least one child to
  // exist.
  if (transform().childCount() == 0) return;
  if (auto* shine = transform().GetChild(0)->gameObject().GetComponent<ShiningItem>()) shine->StartShine();
}

bool AnimEventListener::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  // Clips may carry the number as a float or an int: an int 2 becomes 2.0, and any other kind of
  // argument gives the fallback.
  auto number = [&arg](float fallback) {
    if (const float* f = std::get_if<float>(&arg)) return *f;
    if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return fallback;
  };
  if (name == "Vibration") Vibration();
  else if (name == "AnimStart") AnimStart(number(0));
  else if (name == "AnimEnd") AnimEnd();
  else if (name == "StartAnim") StartAnim();
  else if (name == "EndAnim") EndAnim();
  else if (name == "BigBombPop") BigBombPop();
  else if (name == "BigRainPop") BigRainPop();
  else if (name == "RocketPop") RocketPop();
  else if (name == "RainbowShaking") RainbowShaking();
  else if (name == "RainbowShakingSecond") RainbowShakingSecond();
  else if (name == "SetActiveFalse") SetActiveFalse();
  else if (name == "ShineItem") ShineItem();
  else return false;
  return true;
}

}  // namespace presentation
