// Steps every enabled Animator once per frame in the animator phase, in the order they were
// switched on. Added to the runtime when the first animator is enabled; forgotten on reset.
//
// An animator resting in a still state (most pieces, most of the time) is set aside instead of
// being visited every frame; whatever could end its rest (a parameter, Play, a new controller)
// or looks at its time puts it back in its place in the order, its time made up step by step
// as if it had been stepped all along, so nothing it does differs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Animator;

class AnimatorSystem {
 public:
  static void Add(Animator* animator);
  static void Remove(Animator* animator);
  static size_t Count();
  static void StepAll(float dt);

 private:
  friend class Animator;
  // Back into the stepping order, its time made up.
  static void Wake(Animator* animator);
  // Its time made up, still set aside.
  static void Settle(const Animator* animator);
  static uint64_t StepsOwed(const Animator* animator);
  static void CatchUp(Animator* animator, uint64_t through);
  static void Unrest(Animator* animator);
};

}  // namespace engine
