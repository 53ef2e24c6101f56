/*
 * Turns an animator controller's parsed JSON into lists of parameters, clips, states and
 * transitions, then answers lookups on them by name or index. Reading goes first and stores
 * references as plain names; Link then turns those names into positions in the lists, and the
 * default state is looked up last because it needs the maps Link fills. Bad input does not stop
 * the work: a problem is noted if the caller passed a list, and a default is used or the entry is
 * dropped. A name that was not found is -1 from then on, and ClipOf and StateLength accept such an
 * index.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// Empty states last a second, so that exit times on them still mean something.
constexpr float kEmptyStateLength = 1.f;

// Matched letter for letter, so "IfNot" is unknown while "ifNot" is found.
constexpr std::pair<ConditionMode, const char*> kModes[] = {
    {ConditionMode::If, "if"},         {ConditionMode::IfNot, "ifNot"},     {ConditionMode::Equals, "equals"},
    {ConditionMode::NotEqual, "notEqual"}, {ConditionMode::Greater, "greater"}, {ConditionMode::Less, "less"},
};

// With a null list the text is dropped, and the controller comes out the same as with one.
void Problem(std::vector<std::string>* problems, const std::string& controller, const std::string& text) {
  if (problems) problems->push_back("controller '" + controller + "': " + text);
}

// An optional field: its default when absent; when of another kind (or null) the default too,
// with a problem naming the field.
std::string Text(const Json& j, const char* key, std::string def, const std::string& controller, const std::string& where,
                 std::vector<std::string>* problems) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (it->is_string()) return it->get<std::string>();
  Problem(problems, controller, where + ": field '" + key + "' is not a text");
  return def;
}

bool Flag(const Json& j, const char* key, bool def, const std::string& controller, const std::string& where,
          std::vector<std::string>* problems) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (it->is_boolean()) return it->get<bool>();
  Problem(problems, controller, where + ": field '" + key + "' is not true or false");
  return def;
}

// A number of seconds or a rate: finite and not below 0.
float Amount(const Json& j, const char* key, float def, const std::string& controller, const std::string& where,
             std::vector<std::string>* problems) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  // The kind is tested before the value, so get runs on numbers only. 0 passes, so a speed of 0 is
  // kept; -0.5 is reported and becomes the default.
  if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0) return it->get<float>();
  Problem(problems, controller, where + ": field '" + key + "' is not a number from 0 up");
  return def;
}

// A broken entry still yields a transition, and both callers append it, so a list has one
// transition for each entry in the file. The target and parameter indices are not set here; Link
// fills them once all states and parameters are known.
AnimatorTransition ReadTransition(const Json& t, const std::string& controller, const std::string& from,
                                  std::vector<std::string>* problems) {
  AnimatorTransition tr;
  if (!t.is_object()) {
    Problem(problems, controller, "a transition of '" + from + "' is not an object");
    return tr;
  }
  const std::string where = "a transition of '" + from + "'";
  // Text is silent about an absent field, so the one field a transition cannot do without is
  // checked separately.
  if (!t.contains("to")) Problem(problems, controller, where + ": field 'to' is missing");
  tr.to = Text(t, "to", "", controller, where, problems);
  tr.hasExitTime = Flag(t, "hasExitTime", false, controller, where, problems);
  tr.exitTime = Amount(t, "exitTime", 1.f, controller, where, problems);
  tr.duration = Amount(t, "duration", 0.f, controller, where, problems);
  tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", false, controller, where, problems);
  if (auto it = t.find("conditions"); it != t.end() && !it->is_array())
    Problem(problems, controller, where + ": field 'conditions' is not a list");
  if (auto it = t.find("conditions"); it != t.end() && it->is_array()) {
    for (const auto& c : *it) {
      AnimatorCondition cond;
      if (!c.is_object()) {
        Problem(problems, controller, where + ": field 'conditions' holds a condition that is not an object");
        continue;
      }
      // A missing name is not reported here. It stays empty, and since unnamed parameters are
      // dropped on reading, Link finds none for it and reports the condition.
      cond.parameter = Text(c, "param", "", controller, where, problems);
      std::string mode = Text(c, "mode", "if", controller, where, problems);
      bool known = false;
      for (auto& [m, n] : kModes)
        if (mode == n) {
          cond.mode = m;
          known = true;
        }
      // The condition is kept, with the mode a new AnimatorCondition has, unlike an entry that is
      // not an object, which is dropped.
      if (!known) Problem(problems, controller, "transition " + from + " -> " + tr.to + ": unknown mode '" + mode + "'");
      // c is const, and [] on a const object must not be given an absent key, so contains has to
      // come first. True or false is not a number here, although a parameter's default may be one.
      if (c.contains("value") && c["value"].is_number()) cond.threshold = c["value"].get<float>();
      else if (c.contains("value")) Problem(problems, controller, where + ": field 'value' is not a number");
      tr.conditions.push_back(std::move(cond));
    }
  }
  return tr;
}

// The type returned together with ok = false is only a filler; callers must look at ok before
// using it.
AnimParamType ParamType(const std::string& s, bool& ok) {
  ok = true;
  if (s == "trigger") return AnimParamType::Trigger;
  if (s == "bool") return AnimParamType::Bool;
  if (s == "int") return AnimParamType::Int;
  if (s == "float") return AnimParamType::Float;
  ok = false;
  return AnimParamType::Trigger;
}

}  // namespace

// The result is never null: JSON that is not an object gives a controller with just its name, on
// which Link has not run.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name, const Json& j,
                                                                 std::vector<std::string>* problems) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  if (!j.is_object()) {
    Problem(problems, name, "not a JSON object");
    return c;
  }
  // Fields of the wrong kind are reported here once; the blocks below then skip them without a
  // word.
  for (const char* list : {"parameters", "states", "anyState"})
    if (auto it = j.find(list); it != j.end() && !it->is_array()) Problem(problems, name, std::string("field '") + list + "' is not a list");
  if (auto it = j.find("clips"); it != j.end() && !it->is_object()) Problem(problems, name, "field 'clips' is not an object");
  if (auto it = j.find("defaultState"); it != j.end() && !it->is_string())
    Problem(problems, name, "field 'defaultState' is not a text");
  if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
    for (const auto& p : *it) {
      AnimatorParameter param;
      if (!p.is_object()) {
        Problem(problems, name, "field 'parameters' holds a parameter that is not an object");
        continue;
      }
      param.name = Text(p, "name", "", name, "a parameter", problems);
      bool ok = false;
      // A missing type reads as an empty text, which ParamType refuses, so it ends in the same
      // problem as a misspelt one and the parameter is dropped.
      param.type = ParamType(Text(p, "type", "", name, "parameter '" + param.name + "'", problems), ok);
      if (param.name.empty() || !ok) {
        Problem(problems, name, "parameter needs a name and a type (trigger, bool, int, float)");
        continue;
      }
      if (auto d = p.find("default"); d != p.end()) {
        // Defaults are held as a float whatever the parameter's type: true becomes 1, false 0, and
        // 7 becomes 7.0. A default of another kind is reported, but the parameter stays.
        if (d->is_boolean()) param.defaultValue = d->get<bool>() ? 1.f : 0.f;
        else if (d->is_number()) param.defaultValue = d->get<float>();
        else Problem(problems, name, "parameter '" + param.name + "': field 'default' is not a number or true/false");
      }
      c->parameters.push_back(std::move(param));
    }
  }
  if (auto it = j.find("clips"); it != j.end() && it->is_object()) {
    for (auto& [clipName, body] : it->items()) {
      // The clip's own problems, told as the controller's: the file is the controller's.
      std::vector<std::string> clipProblems;
      c->clips.push_back(AnimationClip::FromJson(clipName, body, &clipProblems));
      for (const std::string& p : clipProblems) Problem(problems, name, p);
    }
  }
  if (auto it = j.find("states"); it != j.end() && it->is_array()) {
    for (const auto& s : *it) {
      AnimatorState st;
      // A dropped state takes its transitions with it and moves the later ones up: if the second
      // of three entries has no name, the third gets index 1. Indices are therefore positions
      // among the kept states, not in the file.
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        Problem(problems, name, "a state needs a name");
        continue;
      }
      st.name = s["name"].get<std::string>();
      const std::string where = "state '" + st.name + "'";
      st.clip = Text(s, "clip", "", name, where, problems);
      st.speed = Amount(s, "speed", 1.f, name, where, problems);
      st.loop = Flag(s, "loop", false, name, where, problems);
      if (auto h = s.find("hooks"); h != s.end() && h->is_array()) {
        // Only the names are stored; whether a hook of that name exists is not checked here.
        for (const auto& hn : *h)
          if (hn.is_string()) st.hooks.push_back(hn.get<std::string>());
          else Problem(problems, name, where + ": field 'hooks' holds a hook that is not a name");
      } else if (h != s.end()) {
        Problem(problems, name, where + ": field 'hooks' is not a list");
      }
      if (auto t = s.find("transitions"); t != s.end() && !t->is_array())
        Problem(problems, name, where + ": field 'transitions' is not a list");
      if (auto t = s.find("transitions"); t != s.end() && t->is_array())
        for (const auto& tr : *t) st.transitions.push_back(ReadTransition(tr, name, st.name, problems));
      c->states.push_back(std::move(st));
    }
  }
  if (auto it = j.find("anyState"); it != j.end() && it->is_array())
    for (const auto& tr : *it) c->anyState.push_back(ReadTransition(tr, name, "anyState", problems));
  // Must come after all the lists are filled and before StateIndex below, which would otherwise
  // search an empty map. If the file names no default state, or an unknown one, the index Link
  // settled on stays.
  c->Link(problems);
  if (auto it = j.find("defaultState"); it != j.end() && it->is_string()) {
    int idx = c->StateIndex(it->get<std::string>());
    if (idx < 0) Problem(problems, name, "default state '" + it->get<std::string>() + "' does not exist");
    else c->defaultState = idx;
  }
  return c;
}

// The maps hold positions, so they go stale when an entry is added, removed or moved, until Link
// runs again; clearing them first lets it run repeatedly. Of entries sharing a name the last wins:
// with two states "Idle" at 0 and 3, the name leads to 3, and state 0 can be reached by index
// only.
void AnimatorController::Link(std::vector<std::string>* problems) {
  paramIndex_.clear();
  stateIndex_.clear();
  clipIndex_.clear();
  for (size_t i = 0; i < parameters.size(); ++i) paramIndex_[parameters[i].name] = static_cast<int>(i);
  for (size_t i = 0; i < states.size(); ++i) stateIndex_[states[i].name] = static_cast<int>(i);
  for (size_t i = 0; i < clips.size(); ++i) clipIndex_[clips[i].name] = static_cast<int>(i);
  if (states.empty()) Problem(problems, name, "has no states");
  auto link = [&](AnimatorTransition& tr, const std::string& from) {
    tr.toState = StateIndex(tr.to);
    // The transition is reported but stays in its list with toState -1, so code following it has
    // to expect a negative index.
    if (tr.toState < 0) Problem(problems, name, "transition " + from + " -> '" + tr.to + "': no such state");
    for (auto& cond : tr.conditions) {
      cond.parameterIndex = ParameterIndex(cond.parameter);
      if (cond.parameterIndex < 0)
        Problem(problems, name, "transition " + from + " -> " + tr.to + ": no parameter '" + cond.parameter + "'");
    }
    if (!tr.hasExitTime && tr.conditions.empty())
      Problem(problems, name, "transition " + from + " -> " + tr.to + " has neither conditions nor exit time");
  };
  for (auto& st : states) {
    // Reset first, so that a repeated Link cannot leave an index into an earlier clip list. A
    // state naming no clip is legal and keeps -1 without a problem; an unknown clip keeps -1 too,
    // but is reported.
    st.clipIndex = -1;
    if (!st.clip.empty()) {
      auto it = clipIndex_.find(st.clip);
      if (it == clipIndex_.end()) Problem(problems, name, "state '" + st.name + "': clip '" + st.clip + "' does not exist");
      else st.clipIndex = it->second;
    }
    for (auto& tr : st.transitions) link(tr, "'" + st.name + "'");
  }
  for (auto& tr : anyState) link(tr, "anyState");
  // The size is cast to int because, compared as unsigned, a negative index would turn into a huge
  // one. With no states the result is 0, which points at nothing, and ClipOf answers null for it.
  if (defaultState < 0 || defaultState >= static_cast<int>(states.size())) defaultState = 0;
}

int AnimatorController::ParameterIndex(const std::string& n) const {
  auto it = paramIndex_.find(n);
  return it == paramIndex_.end() ? -1 : it->second;
}

int AnimatorController::StateIndex(const std::string& n) const {
  auto it = stateIndex_.find(n);
  return it == stateIndex_.end() ? -1 : it->second;
}

// The pointer leads into the clips vector, so it holds only while the controller lives and that
// list is not changed. Animator keeps such a pointer beside its shared controller.
const AnimationClip* AnimatorController::Clip(const std::string& n) const {
  auto it = clipIndex_.find(n);
  return it == clipIndex_.end() ? nullptr : &clips[it->second];
}

// Null means either an index out of range, such as the -1 an Animator starts with, or a state
// without a clip; the caller cannot tell which.
const AnimationClip* AnimatorController::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  int ci = states[state].clipIndex;
  return ci < 0 ? nullptr : &clips[ci];
}

// The length is in clip time and leaves out the state's speed: a 3 s clip at speed 2 gives 3,
// though Animator, whose time grows by dt x speed, passes it in 1.5 s. An index out of range gives
// the length of an empty state.
float AnimatorController::StateLength(int state) const {
  const AnimationClip* clip = ClipOf(state);
  return clip ? clip->length : kEmptyStateLength;
}

}  // namespace engine
