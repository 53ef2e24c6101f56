// A small behaviour attached by name to an animator state: the animator calls it when the state
// is entered, on every animator step while it is current, and when it is left through a
// transition or Play. Hooks run inside the animator step, never when a trigger is set. Each
// animator has its own instance of each hook, so a hook may keep state for its animator.
// Hooks are made by name through the StateHookRegistry; controller files list the names.
#pragma once

#include <string>

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // 0 at the start, 1 at the end of one pass; keeps counting past 1
  float length = 0;          // seconds of one pass at speed 1
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class StateHook {
 public:
  virtual ~StateHook() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) { (void)animator, (void)state; }
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) { (void)animator, (void)state; }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) { (void)animator, (void)state; }
  // False for a hook whose OnStateUpdate does nothing: the animator then skips the per-step call.
  // Asked once, when the animator takes its controller.
  virtual bool WantsStateUpdate() const { return true; }
};

}  // namespace engine
