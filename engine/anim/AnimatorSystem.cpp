#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct State {
  std::vector<Animator*> animators;  // null slots are removals during a step
  bool systemAdded = false;
  bool stepping = false;
  bool dirty = false;
};

State& S() {
  static State* s = [] {
    auto* st = new State();
    Runtime::AddResetHook([st] {
      st->animators.clear();
      st->systemAdded = false;
    });
    return st;
  }();
  return *s;
}

}  // namespace

void AnimatorSystem::Add(Animator* animator) {
  State& s = S();
  if (!s.systemAdded) {
    s.systemAdded = true;
    Runtime::Get().AddSystem(FramePhase::Animators, [] { StepAll(Runtime::Get().deltaTime); });
  }
  if (std::find(s.animators.begin(), s.animators.end(), animator) == s.animators.end())
    s.animators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  State& s = S();
  auto it = std::find(s.animators.begin(), s.animators.end(), animator);
  if (it == s.animators.end()) return;
  if (s.stepping) {
    *it = nullptr;
    s.dirty = true;
  } else {
    s.animators.erase(it);
  }
}

size_t AnimatorSystem::Count() {
  const State& s = S();
  return static_cast<size_t>(std::count_if(s.animators.begin(), s.animators.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::StepAll(float dt) {
  State& s = S();
  s.stepping = true;
  // Animators switched on by an event during this step start in the next frame.
  size_t n = s.animators.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = s.animators[i]; a && !a->StepResting(dt)) a->Step(dt);
  s.stepping = false;
  if (s.dirty) {
    s.animators.erase(std::remove(s.animators.begin(), s.animators.end(), nullptr), s.animators.end());
    s.dirty = false;
  }
}

}  // namespace engine
