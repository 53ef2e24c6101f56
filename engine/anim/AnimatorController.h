// The data of an animator: parameters, states with their clips and hooks, transitions between
// states (or from any state) with conditions on the parameters, and the clips themselves. Read
// from a controller file (format in assets/anim/README.md) or built in code; shared read-only
// by every Animator that uses it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Json.h"

namespace engine {

enum class AnimParamType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimParamType type = AnimParamType::Trigger;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;  // -1: no such parameter (the condition never holds)
};

struct AnimatorTransition {
  std::string to;
  int toState = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;    // normalized time of the source state
  float duration = 0;    // seconds; read and kept, the switch is always immediate
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::string clip;      // "" for an empty state (1 s of nothing)
  int clipIndex = -1;    // into clips; -1 when empty or missing
  float speed = 1;
  bool loop = false;
  std::vector<std::string> hooks;
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
  std::vector<AnimationClip> clips;
  int defaultState = 0;

  // Reads a controller; problems get "controller 'X': ..." lines. What can be read is kept, so
  // a controller with a bad transition still plays its other states.
  static std::shared_ptr<AnimatorController> FromJson(const std::string& name, const Json& j,
                                                      std::vector<std::string>* problems);
  // Resolves names to indices and reports what does not resolve; call after building in code.
  void Link(std::vector<std::string>* problems);

  int ParameterIndex(const std::string& n) const;
  int StateIndex(const std::string& n) const;
  const AnimationClip* Clip(const std::string& n) const;
  const AnimationClip* ClipOf(int state) const;
  // Seconds of one pass of the state at speed 1.
  float StateLength(int state) const;

 private:
  std::unordered_map<std::string, int> paramIndex_, stateIndex_, clipIndex_;
};

}  // namespace engine
