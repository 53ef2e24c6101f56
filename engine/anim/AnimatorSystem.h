// Steps every enabled Animator once per frame in the animator phase, in the order they were
// switched on. Added to the runtime when the first animator is enabled; forgotten on reset.
#pragma once

#include <cstddef>

namespace engine {

class Animator;

class AnimatorSystem {
 public:
  static void Add(Animator* animator);
  static void Remove(Animator* animator);
  static size_t Count();
  static void StepAll(float dt);
};

}  // namespace engine
