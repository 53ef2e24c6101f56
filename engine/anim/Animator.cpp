/*
 * Runs a controller's state machine on one game object and plays the current state's clip on it
 * and its children. Step picks a requested or matching state, advances the clock, writes the pose,
 * fires events, then switches objects on or off and calls update hooks. Hooks, event handlers and
 * SetActive can run code that disables this animator or gives it another controller, so each state
 * entry or reset raises serial_, and callers compare it through StillRunning before they go on.
 * The same number marks which cached poses and event times still belong to the current entry.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimColorTarget.h"
#include "engine/anim/AnimSpriteTarget.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateHookRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

// State times add float frame steps: an event at 0.5 s must fire on the 30th step of 1/60 s.
constexpr double kEps = 1e-5;

enum HookCall { kEnter, kUpdate, kExit };

const char* TypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Trigger: return "trigger";
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Int: return "int";
    case AnimParamType::Float: return "float";
  }
  return "?";
}

// The interface pointer can't tell when its component dies, so the component's handle is handed
// back in owner; callers check that handle before they use the cached pointer again. Components
// already being destroyed are passed over.
template <class T> T* FirstComponentAs(GameObject& g, Handle<Component>& owner) {
  for (auto& c : g.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) {
      owner = Handle<Component>(c.get());
      return t;
    }
  return nullptr;
}

}  // namespace

// If the name doesn't load, the animator is left without a controller and Step does nothing.
Animator::Animator(const std::string& controllerName) { SetController(controllerName); }

Animator::~Animator() { AnimatorSystem::Remove(this); }

// The bindings are left out because they point at objects in the source's tree. Clone therefore
// refuses a source that has a state or bindings, as its copy would have a state with nothing bound
// to it.
Animator::Animator(const Animator& other)
    : Component(other),
      writesPose(other.writesPose),
      controller_(other.controller_),
      params_(other.params_),
      stateFlags_(other.stateFlags_),
      state_(other.state_),
      clip_(other.clip_),
      length_(other.length_),
      cur_(other.cur_),
      stateSpeed_(other.stateSpeed_),
      stateLoops_(other.stateLoops_),
      paramsVersion_(other.paramsVersion_),
      quietState_(other.quietState_),
      quietParams_(other.quietParams_),
      speed_(other.speed_),
      time_(other.time_),
      freshState_(other.freshState_),
      serial_(other.serial_),
      pendingPlay_(other.pendingPlay_),
      pendingPlayTime_(other.pendingPlayTime_),
      heldPose_(other.heldPose_),
      heldSerial_(other.heldSerial_),
      lastEvent_(other.lastEvent_),
      heldWritesOnly_(other.heldWritesOnly_) {
  // Hooks keep state of their own, so each copy gets its own, made as SetController makes them.
  hooks_.resize(other.hooks_.size());
  if (controller_)
    for (size_t i = 0; i < controller_->states.size() && i < hooks_.size(); ++i)
      for (const auto& name : controller_->states[i].hooks)
        if (auto h = StateHookRegistry::Create(name)) hooks_[i].push_back(std::move(h));
}

std::unique_ptr<Component> Animator::Clone() const {
  // Bindings point into the source's tree, and the system lists the source: only one that never
  // entered a state copies as it was built.
  if (state_ >= 0 || !curveBindings_.empty() || !spriteBindings_.empty() || listed_ || resting_) return nullptr;
  return std::make_unique<Animator>(*this);
}

// When loading fails, the current controller and its state stay as they are.
bool Animator::SetController(const std::string& controllerName) {
  auto c = AnimatorControllerLibrary::Load(controllerName);
  if (!c) return false;
  SetController(std::move(c));
  return true;
}

// Starts over: no state, default parameters, no pending Play. The next Step enters the default
// state. Null is accepted and leaves the animator empty.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (resting_) AnimatorSystem::Wake(this);
  controller_ = std::move(controller);
  hooks_.clear();
  stateFlags_.clear();
  state_ = -1;
  clip_ = nullptr;
  // Tells a Step or hook loop that is under way, and whose callback led here, that its state is
  // gone.
  ++serial_;
  pendingPlay_ = -1;
  curveBindings_.clear();
  spriteBindings_.clear();
  ResetParameters();
  if (!controller_) return;
  hooks_.resize(controller_->states.size());
  stateFlags_.assign(controller_->states.size(), StateFlags{});
  // A transition with an exit time can become due just because time passes, so a state that has
  // one must be searched on every step. Any-state transitions count for each state.
  auto timed = [](const std::vector<AnimatorTransition>& list) {
    return std::any_of(list.begin(), list.end(), [](const AnimatorTransition& tr) { return tr.hasExitTime; });
  };
  for (size_t i = 0; i < controller_->states.size(); ++i)
    stateFlags_[i].timedExit = timed(controller_->anyState) || timed(controller_->states[i].transitions);
  for (size_t i = 0; i < controller_->states.size(); ++i)
    for (const auto& name : controller_->states[i].hooks)
      if (auto h = StateHookRegistry::Create(name)) {
        // One hook that wants updates is enough to set the flag; CallHooks then calls all hooks of
        // the state.
        if (h->WantsStateUpdate()) stateFlags_[i].updateHook = true;
        hooks_[i].push_back(std::move(h));
      }
  for (size_t i = 0; i < controller_->states.size(); ++i) {
    const AnimationClip* clip = controller_->ClipOf(static_cast<int>(i));
    // A state without a clip, or with an empty one, has nothing to sample or fire.
    const bool keysNothing = !clip || (clip->curves.empty() && clip->sprites.empty() && clip->events.empty());
    StateFlags& f = stateFlags_[i];
    f.keysActive = clip && std::any_of(clip->curves.begin(), clip->curves.end(),
                                       [](const AnimCurveBinding& cb) { return cb.property == AnimProperty::Active; });
    // In a still state Step advances the clock and does no more. Resting also rules out exit
    // times: an idle state without a clip or update hook is both if its transitions have
    // conditions alone, but just still if one has an exit time of 0.9.
    f.still = keysNothing && !f.updateHook;
    f.resting = f.still && !f.timedExit;
  }
}

// params_ runs parallel to the controller's parameter list, so an index from ParameterIndex fits
// both. Without a controller it is left empty.
void Animator::ResetParameters() {
  TouchParameters();
  params_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) params_.push_back(p.defaultValue);
}

void Animator::OnEnable() { AnimatorSystem::Add(this); }

// Forgets the state without calling its exit hooks. After enabling again, the animator begins in
// the default state with default parameter values, and whatever was set before is lost.
void Animator::OnDisable() {
  AnimatorSystem::Remove(this);
  state_ = -1;
  clip_ = nullptr;
  ++serial_;
  pendingPlay_ = -1;
  curveBindings_.clear();
  spriteBindings_.clear();
  ResetParameters();
}

// ---------------------------------------------------------------- parameters

int Animator::Param(const std::string& name, AnimParamType type, const char* verb) const {
  int idx = controller_ ? controller_->ParameterIndex(name) : -1;
  // The types must match, except that the Bool calls also work on a trigger. The reverse isn't
  // allowed: SetTrigger on a bool warns and does nothing.
  bool ok = idx >= 0 && (controller_->parameters[idx].type == type ||
                         (type == AnimParamType::Bool && controller_->parameters[idx].type == AnimParamType::Trigger));
  if (!ok) {
    Log::Warning("animator on ", gameObjectPath(), ": ", verb, " '", name, "' but the controller has no ",
                 TypeName(type), " of that name");
    return -1;
  }
  return idx;
}

std::string Animator::gameObjectPath() const { return gameObject().Path(); }

void Animator::SetTrigger(const std::string& name) {
  if (int i = Param(name, AnimParamType::Trigger, "SetTrigger"); i >= 0) {
    // The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
    params_[i] = 1;
    TouchParameters();
  }
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Param(name, AnimParamType::Trigger, "ResetTrigger"); i >= 0) {
    params_[i] = 0;
    TouchParameters();
  }
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Param(name, AnimParamType::Bool, "SetBool"); i >= 0) {
    params_[i] = value ? 1.f : 0.f;
    TouchParameters();
  }
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Param(name, AnimParamType::Int, "SetInteger"); i >= 0) {
    // Values are kept as floats, so whole numbers are exact up to 16777216; 16777217 would come
    // back as 16777216.
    params_[i] = static_cast<float>(value);
    TouchParameters();
  }
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Param(name, AnimParamType::Float, "SetFloat"); i >= 0) {
    params_[i] = value;
    TouchParameters();
  }
}
bool Animator::GetBool(const std::string& name) const {
  int i = Param(name, AnimParamType::Bool, "GetBool");
  // An unknown name reads as false after the warning.
  return i >= 0 && params_[i] != 0;
}
bool Animator::GetTrigger(const std::string& name) const {
  int i = Param(name, AnimParamType::Trigger, "GetTrigger");
  return i >= 0 && params_[i] != 0;
}
int Animator::GetInteger(const std::string& name) const {
  int i = Param(name, AnimParamType::Int, "GetInteger");
  return i >= 0 ? static_cast<int>(std::lround(params_[i])) : 0;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Param(name, AnimParamType::Float, "GetFloat");
  return i >= 0 ? params_[i] : 0.f;
}
// Asks without the warning that the getters log for an unknown name.
bool Animator::HasParameter(const std::string& name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

// ---------------------------------------------------------------- states

void Animator::Play(const std::string& stateName, float normalizedTime) {
  // Records the request; the switch happens at the next Step. Until then the old state is still
  // reported, and a second Play replaces the first.
  int idx = controller_ ? controller_->StateIndex(stateName) : -1;
  if (idx < 0) {
    Log::Warning("animator on ", gameObjectPath(), ": Play('", stateName, "') but there is no such state");
    return;
  }
  if (resting_) AnimatorSystem::Wake(this);
  pendingPlay_ = idx;
  pendingPlayTime_ = std::max(0.f, normalizedTime);
}

AnimatorStateInfo Animator::Info() const {
  if (resting_) AnimatorSystem::Settle(this);
  AnimatorStateInfo info;
  // Before the first Step, and after a disable, there is no state and the default info is
  // returned.
  if (!controller_ || state_ < 0) return info;
  const AnimatorState& st = controller_->states[state_];
  info.name = st.name;
  info.length = length_;
  info.normalizedTime = NormalizedTime();
  // This is the state's own speed, without the animator's speed_ factor.
  info.speed = st.speed;
  info.loop = st.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return Info(); }

bool Animator::IsInState(const std::string& stateName) const {
  return controller_ && state_ >= 0 && controller_->states[state_].name == stateName;
}

bool Animator::ConditionsHold(const AnimatorTransition& tr) const {
  for (const auto& c : tr.conditions) {
    // A condition with no parameter behind it blocks its transition for good. An empty condition
    // list holds.
    if (c.parameterIndex < 0) return false;
    float v = params_[c.parameterIndex];
    AnimParamType type = controller_->parameters[c.parameterIndex].type;
    bool isInt = type == AnimParamType::Int;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
      // Ints are compared after rounding both sides, so a threshold of 2.4 equals 2. Floats count
      // as equal when less than 0.000001 apart.
      case ConditionMode::Equals: ok = isInt ? std::lround(v) == std::lround(c.threshold) : std::fabs(v - c.threshold) < 1e-6f; break;
      case ConditionMode::NotEqual: ok = isInt ? std::lround(v) != std::lround(c.threshold) : std::fabs(v - c.threshold) >= 1e-6f; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

const AnimatorTransition* Animator::FindTransition() {
  // The quiet pair remembers the state and parameter version for which the last search found
  // nothing. While both stand, a transition that depends on conditions alone can't have begun to
  // hold, so just exit times are worth a look.
  const bool paramsMoved = quietState_ != state_ || quietParams_ != paramsVersion_;
  if (!paramsMoved && !cur_.timedExit) return nullptr;
  const float norm = NormalizedTime();
  auto usable = [&](const AnimatorTransition& tr, bool any) {
    if (tr.toState < 0) return false;
    // A transition with neither an exit time nor conditions is not taken.
    if (!tr.hasExitTime && (tr.conditions.empty() || !paramsMoved)) return false;
    // Without this test, an any-state transition on a bool that stays true would enter its state
    // anew at each step.
    if (any && tr.toState == state_ && !tr.canTransitionToSelf) return false;
    // The tolerance absorbs rounding in summed frame times: 0.749995 already passes an exit time
    // of 0.75.
    if (tr.hasExitTime && norm + kEps < tr.exitTime) return false;
    return ConditionsHold(tr);
  };
  // Any-state transitions come first, and within a list the first usable one wins, so list order
  // is priority.
  for (const auto& tr : controller_->anyState)
    if (usable(tr, true)) return &tr;
  for (const auto& tr : controller_->states[state_].transitions)
    if (usable(tr, false)) return &tr;
  // Noted just when the search found nothing; a found transition leaves the marks alone so that
  // the next step searches again.
  quietState_ = state_;
  quietParams_ = paramsVersion_;
  return nullptr;
}

// Clears each trigger the transition tests. Step does this before the exit hooks run, so a trigger
// set by a hook survives for the next search.
void Animator::ConsumeTriggers(const AnimatorTransition& tr) {
  for (const auto& c : tr.conditions)
    if (c.parameterIndex >= 0 && controller_->parameters[c.parameterIndex].type == AnimParamType::Trigger)
      params_[c.parameterIndex] = 0;
  TouchParameters();
}

// True while the same state entry is in force and the object can still be animated. Take serial_
// before calling foreign code and pass it here afterwards.
bool Animator::StillRunning(uint64_t serial) const {
  return serial == serial_ && !IsDestroyPending() && enabled() && gameObject().activeInHierarchy() &&
         !gameObject().IsDestroyPending();
}

// False means a hook ended this state entry or switched the animator off, and the caller must stop
// at once. The state index is kept in a local, and all hooks get the same info, taken before the
// first call.
bool Animator::CallHooks(int which) {
  if (state_ < 0 || hooks_[state_].empty()) return true;
  uint64_t serial = serial_;
  int state = state_;
  AnimatorStateInfo info = Info();
  for (size_t i = 0; i < hooks_[state].size(); ++i) {
    StateHook& h = *hooks_[state][i];
    if (which == kEnter) h.OnStateEnter(*this, info);
    else if (which == kUpdate) h.OnStateUpdate(*this, info);
    else h.OnStateExit(*this, info);
    if (!StillRunning(serial)) return false;
  }
  return true;
}

bool Animator::ExitState() {
  if (state_ < 0) return true;
  return CallHooks(kExit);
}

bool Animator::EnterState(int state, float normalizedTime) {
  // What Step needs from the controller is copied into members here, so that it isn't looked up
  // every frame.
  state_ = state;
  clip_ = controller_->ClipOf(state);
  length_ = controller_->StateLength(state);
  cur_ = stateFlags_[state];
  stateSpeed_ = controller_->states[state].speed;
  stateLoops_ = controller_->states[state].loop;
  // The start time is a fraction of the state's length: 0.25 in a 2 s state starts at 0.5 s.
  time_ = static_cast<double>(normalizedTime) * length_;
  // Makes the first event window include its start; otherwise an event at time 0 would be missed.
  freshState_ = true;
  // Must come before the hooks, since CallHooks compares against the new number. It also outdates
  // the held pose and next-event marks of the previous entry.
  ++serial_;
  BindClip();
  return CallHooks(kEnter);
}

// Makes at most one state change per call, and dt then already counts in the new state.
void Animator::Step(float dt) {
  // Held on its own fields with nothing that could move it on: its time grows and the held values
  // are written again (other code may have written those fields since), as the full step would.
  if (quickHeldSerial_ == serial_ && pendingPlay_ < 0 && quietState_ == state_ && quietParams_ == paramsVersion_ &&
      !cur_.timedExit) {
    const double prev = time_;
    time_ += static_cast<double>(dt) * speed_ * stateSpeed_;
    if (time_ < prev) time_ = prev;
    // With pose writing off, the clock is all that moves.
    if (!writesPose) return;
    const size_t n = heldPose_.size();
    // The pointers are used unchecked here because they lead into this object's own transform. A
    // curve whose path found nothing has a null pointer and is skipped.
    for (size_t i = 0; i < n; ++i)
      if (float* f = curveBindings_[i].field) *f = heldPose_[i];
    return;
  }
  if (!controller_ || controller_->states.empty()) return;
  // A requested Play goes before any transition, and triggers stay set when it is taken.
  if (pendingPlay_ >= 0) {
    int to = pendingPlay_;
    float at = pendingPlayTime_;
    // Cleared before the hooks run, so a Play called from one of them is kept for the next step.
    pendingPlay_ = -1;
    if (!ExitState() || !EnterState(to, at)) return;
  } else if (state_ < 0) {
    if (!EnterState(controller_->defaultState, 0)) return;
  } else if (quietState_ != state_ || quietParams_ != paramsVersion_ || cur_.timedExit) {
    if (const AnimatorTransition* tr = FindTransition()) {
      int to = tr->toState;
      ConsumeTriggers(*tr);
      if (!ExitState() || !EnterState(to, 0)) return;
    }
  }
  uint64_t serial = serial_;
  double prev = time_;
  time_ += static_cast<double>(dt) * speed_ * stateSpeed_;
  if (time_ < prev) time_ = prev;  // no playing backwards
  // The clock has already moved, which is all an exit time needs.
  if (cur_.still) {
    freshState_ = false;
    return;
  }
  const float len = length_;
  const bool loops = stateLoops_;
  // Past its end a non-looping state holds its last pose: the same values every step, and no
  // event once the last has been passed (a piece's flight holds its opening clip for most of it).
  const bool held = !loops && time_ >= static_cast<double>(len);
  // A 1 s state that doesn't loop samples at 1 when its clock shows 1.4. A looping state of length
  // 0 also takes the clamped way and samples at 0, since it can't be wrapped.
  float clipTime = loops && len > 0 ? static_cast<float>(LoopTime(time_, static_cast<double>(len)))
                                    : static_cast<float>(std::min(time_, static_cast<double>(len)));
  // The end pose is computed once per state entry; later held steps reuse it.
  if (held && heldSerial_ != serial_) HoldPose(clipTime);
  // Most held steps only write the held values again (other code may have moved the object).
  // Unposed, such a step has nothing left to do either.
  if (held && heldWritesOnly_ && !freshState_ && prev + kEps >= lastEvent_ && (!writesPose || WriteHeldPose())) return;
  const float* pose = held ? heldPose_.data() : nullptr;
  if (writesPose) ApplyPose(clipTime, pose);
  // Taken and cleared before events fire, because the step may return from there.
  bool fresh = freshState_;
  freshState_ = false;
  // In a held state events matter until the clock has passed the last one: with an event at 0.9 in
  // a 1 s clip, the step from 0.8 to 1.1 must still look.
  const bool eventsLeft = !held || fresh || prev + kEps < lastEvent_;
  // The last look at the events found none before nextEvent_: a step ending short of it fires none.
  const bool noneDue = nextEventSerial_ == serial && time_ + kEps < nextEvent_;
  if (eventsLeft && !noneDue && !FireEvents(prev, time_, fresh)) return;
  // Active keys come after the events because they may switch this object off; an event at the
  // clip's end thus fires before the object is hidden.
  if (!StillRunning(serial) || (cur_.keysActive && !ApplyActive(clipTime, pose))) return;
  if (cur_.updateHook) CallHooks(kUpdate);
}

void Animator::HoldPose(float clipTime) {
  heldSerial_ = serial_;
  heldWritesOnly_ = false;
  heldPose_.clear();
  // With no events this stays below any clock value, so the test for remaining events fails from
  // the start.
  lastEvent_ = -1e300;
  const AnimationClip* clip = clip_;
  if (!clip) return;
  heldPose_.reserve(clip->curves.size());
  // Active curves are evaluated too, though the pose writers skip them, so that an index means the
  // same curve in the clip, the bindings and this list.
  for (const AnimCurveBinding& cb : clip->curves) heldPose_.push_back(cb.curve.Evaluate(clipTime));
  for (const AnimationEvent& ev : clip->events) lastEvent_ = std::max(lastEvent_, static_cast<double>(ev.time));
  // Sprites, active keys and update hooks need the full step, so a clip with one of these can't
  // use the short way.
  heldWritesOnly_ = clip->sprites.empty() && !cur_.updateHook &&
                    std::none_of(clip->curves.begin(), clip->curves.end(),
                                 [](const AnimCurveBinding& cb) { return cb.property == AnimProperty::Active; });
}

// Returns false before anything is written if a keyed object is gone; checking all of them first
// avoids a half-written pose, and the caller goes on with the full step.
bool Animator::WriteHeldPose() {
  const AnimationClip* clip = clip_;
  const size_t n = clip->curves.size();
  // Only while every keyed object is still there; the full step looks a lost one up again.
  for (size_t i = 0; i < n; ++i) {
    const Binding& b = curveBindings_[i];
    if (b.missing) continue;
    if (b.self ? gameObject().IsDestroyPending() : !b.object.Get()) return false;
  }
  bool ownFields = true;
  for (size_t i = 0; i < n; ++i) {
    Binding& b = curveBindings_[i];
    if (b.missing) continue;
    // One curve on a child, or one that keys a colour, is enough to keep the unchecked writing in
    // Step switched off.
    ownFields = ownFields && b.self && b.field;
    if (b.field) *b.field = heldPose_[i];
    else WriteColor(b, b.self ? gameObject() : *b.object.Get(), clip->curves[i].property, heldPose_[i]);
  }
  // Every value lands in the animator's own object: the next held steps can write them straight.
  if (ownFields) quickHeldSerial_ = serial_;
  return true;
}

// ---------------------------------------------------------------- clip playback

void Animator::BindClip() {
  // Clearing before resizing gives fresh bindings on each entry: the sprite and active values
  // applied last are forgotten and set again, and a missing path is warned about again.
  curveBindings_.clear();
  spriteBindings_.clear();
  if (const AnimationClip* clip = clip_) {
    curveBindings_.resize(clip->curves.size());
    spriteBindings_.resize(clip->sprites.size());
  }
}

// An empty path means the animator's own object; null means the path leads nowhere.
GameObject* Animator::Resolve(const std::string& path) {
  if (path.empty()) return &gameObject();
  Transform* t = transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

namespace {

// Gives direct access to the transform's floats. Null marks a property that has to go through a
// component or SetActive. The pointer is valid just as long as the object.
float* FieldOf(GameObject& g, AnimProperty property) {
  Transform& t = g.transform();
  switch (property) {
    case AnimProperty::PositionX: return &t.localPosition.x;
    case AnimProperty::PositionY: return &t.localPosition.y;
    case AnimProperty::Rotation: return &t.localRotation;
    case AnimProperty::ScaleX: return &t.localScale.x;
    case AnimProperty::ScaleY: return &t.localScale.y;
    default: return nullptr;
  }
}

}  // namespace

GameObject* Animator::Rebind(Binding& b, const std::string& path, AnimProperty property) {
  GameObject* g = Resolve(path);
  if (!g) {
    b.missing = true;  // warn once per state entry, not every frame
    // An object on its way out (a popup that removes itself without a closing clip) steps once
    // more after its children are gone: nothing is missing there.
    if (!gameObject().IsDestroyPending())
      Log::Warning("animator on ", gameObjectPath(), ": clip path '", path, "' finds no object");
  }
  b.object = g;
  b.self = g == &gameObject();
  b.field = g ? FieldOf(*g, property) : nullptr;
  // Component pointers belonged to the object bound before, so they are dropped and looked up
  // again at the next use.
  b.color = nullptr;
  b.sprite = nullptr;
  return b.object.Get();
}

// Handles the colour properties; transform values are written through the binding's field pointer,
// and active keys belong to ApplyActive.
void Animator::WriteColor(Binding& b, GameObject& g, AnimProperty property, float v) {
  switch (property) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY:
    case AnimProperty::Rotation:
    case AnimProperty::ScaleX:
    case AnimProperty::ScaleY:
    case AnimProperty::Active: break;
    default: {
      // Looked up on first use and again once the component has gone. An object with no colour
      // target is left alone.
      if (!b.color || !b.colorOwner.Get()) b.color = FirstComponentAs<IAnimColorTarget>(g, b.colorOwner);
      if (!b.color) break;
      // "alpha" goes through the target's own method, which may fade a whole group, while
      // "color.a" changes the colour itself.
      if (property == AnimProperty::Alpha) {
        b.color->SetAnimAlpha(v);
        break;
      }
      // Reads the present colour and changes one channel, so separate curves for red and green add
      // up instead of undoing each other.
      Color c = b.color->AnimColor();
      if (property == AnimProperty::ColorR) c.r = v;
      else if (property == AnimProperty::ColorG) c.g = v;
      else if (property == AnimProperty::ColorB) c.b = v;
      else c.a = v;
      b.color->SetAnimColor(c);
    }
  }
}

// With pose given, its stored values replace the evaluation of the curves. Sprites are still
// chosen by clipTime.
void Animator::ApplyPose(float clipTime, const float* pose) {
  const AnimationClip* clip = clip_;
  if (!clip) return;
  for (size_t i = 0; i < clip->curves.size(); ++i) {
    const AnimCurveBinding& cb = clip->curves[i];
    if (cb.property == AnimProperty::Active) continue;
    GameObject* g = Bound(curveBindings_, i, cb.path, cb.property);
    if (!g) continue;
    WriteCurve(curveBindings_[i], *g, cb.property, pose ? pose[i] : cb.curve.Evaluate(clipTime));
  }
  for (size_t i = 0; i < clip->sprites.size(); ++i) {
    const AnimSpriteBinding& sb = clip->sprites[i];
    // Active is passed because it has no float field: a sprite binding needs just the object.
    GameObject* g = Bound(spriteBindings_, i, sb.path, AnimProperty::Active);
    Binding& b = spriteBindings_[i];
    const AnimSpriteKey* key = AnimationClip::SpriteAt(sb, clipTime);
    // The sprite is set when the key changes, not at each step, so a sprite put there by other
    // code stays until the next key.
    if (!g || !key || key == b.lastSprite) continue;
    if (!b.sprite || !b.spriteOwner.Get()) b.sprite = FirstComponentAs<IAnimSpriteTarget>(*g, b.spriteOwner);
    if (!b.sprite) continue;
    // Noted once a target is found; until then each step tries again.
    b.lastSprite = key;
    b.sprite->SetAnimSprite(key->sprite);
  }
}

// Fires the events between two clock values. False means a handler ended the state or asked for
// another with Play, and the events after it are dropped.
bool Animator::FireEvents(double from, double to, bool inclusiveStart) {
  const AnimationClip* clip = clip_;
  if (!clip || clip->events.empty()) return true;
  uint64_t serial = serial_;
  double len = clip->length;
  bool loop = stateLoops_ && len > 0;
  // The start is left out and the end included, so steps that meet at an event fire it once. For
  // an event at 0.5, a step ending at 0.499995 fires it, and the next one, starting there, finds
  // it no longer later than its start.
  auto inWindow = [&](double at) { return (inclusiveStart ? at >= from - kEps : at > from + kEps) && at <= to + kEps; };
  auto fire = [&](const AnimationEvent& ev) {
    bool handled = std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, std::monostate>) return gameObject().SendMessage(ev.function);
          else return gameObject().SendMessage(ev.function, a);
        },
        ev.arg);
    // Nor does an event find a receiver on an object being destroyed, whose listeners went first.
    if (!handled && !gameObject().IsDestroyPending())
      Log::Warning("animation event '", ev.function, "' of clip '", clip->name, "' on ", gameObjectPath(),
                   " has no receiver");
    return StillRunning(serial) && pendingPlay_ < 0;
  };
  if (!loop) {
    // Collects the earliest event still ahead, so Step can skip this search until the clock gets
    // there. Infinity means none is left.
    double next = std::numeric_limits<double>::infinity();
    for (const auto& ev : clip->events) {
      const double at = ev.time;
      if (inWindow(at)) {
        if (!fire(ev)) return false;
      } else if (at > to + kEps) {
        next = std::min(next, at);
      }
    }
    nextEvent_ = next;
    nextEventSerial_ = serial;
    return true;
  }
  // The passes of the loop that the window touches. In a 1 s loop, a step from 0.9 to 1.3 covers
  // passes 0 and 1, and an event at 0.25 fires at 1.25. The clamp keeps a start at 0 from giving
  // pass -1.
  auto first = static_cast<long long>(std::floor(std::max(0.0, from - kEps) / len));
  auto last = static_cast<long long>(std::floor((to + kEps) / len));
  last = std::min(last, first + 1000);  // a runaway step plays at most a thousand passes
  // Passes run outermost, so an event at the end of one pass fires before an event at the start of
  // the next, though both fall at the same clock time.
  for (long long k = first; k <= last; ++k)
    for (const auto& ev : clip->events)
      if (inWindow(k * len + ev.time) && !fire(ev)) return false;
  return true;
}

bool Animator::ApplyActive(float clipTime, const float* pose) {
  const AnimationClip* clip = clip_;
  if (!clip) return true;
  uint64_t serial = serial_;
  for (size_t i = 0; i < clip->curves.size(); ++i) {
    const AnimCurveBinding& cb = clip->curves[i];
    if (cb.property != AnimProperty::Active) continue;
    GameObject* g = Bound(curveBindings_, i, cb.path, cb.property);
    if (!g) continue;
    Binding& b = curveBindings_[i];
    int on = (pose ? pose[i] : cb.curve.Evaluate(clipTime)) >= 0.5f ? 1 : 0;
    // Switches when the keyed value changes, so an object that other code turned on or off stays
    // that way until the next change.
    if (on == b.lastActive) continue;
    // Noted before the call: SetActive may lead to OnDisable, which clears the list that b refers
    // into.
    b.lastActive = on;
    g->SetActive(on != 0);  // may switch this animator off
    // After such a disable the clip and bindings are gone, so the loop must end here.
    if (!StillRunning(serial)) return false;
  }
  return true;
}

}  // namespace engine
