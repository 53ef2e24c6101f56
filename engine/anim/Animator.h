// Plays an animator controller on its object: keeps the parameters, picks the current state by
// its transitions, samples the state's clip onto the object and its children, fires the clip's
// events through SendMessage and calls the state's hooks.
//
// Everything happens in the animator step of the frame (FramePhase::Animators, after Update and
// routines): SetTrigger, SetBool, Play and switching the object on only record what to do, so an
// event or hook never runs inside the caller. Order within one step:
//   1. a pending Play, else the first entry of the default state, else the first transition
//      whose conditions hold (any-state transitions first, then the current state's, in file
//      order); a transition consumes the triggers it tested. One switch per step: exit hooks of
//      the old state, then enter hooks of the new one.
//   2. the state's time grows by dt x speed. After the k-th step of a state its time is
//      k x dt x speed, and an event at clip time e fires in the first step whose time reaches e
//      (so at 1/60 s an event at 0.5 s fires in the state's 30th step, and an event at 0 in its
//      first). A long step fires every event it passed, in order; a looping state fires its
//      events on every pass, one at the very end of a pass included; a non-looping state fires
//      each event once and then holds its last pose.
//   3. curves, colours and sprites are applied; then events; then "active" keys (last, so that
//      a clip ending by switching its object off still fires its final events); then update hooks.
//
// Exit hooks run only when a state is left through a transition or Play. An animator whose
// object is destroyed, or switched off, mid-state does not call the exit hooks: it just stops.
// Switched off, it also forgets its state and resets its parameters to their defaults; switched
// on again it starts over at the default state (enter hooks again) in its next step. Values set
// while it is off are kept for that start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateHook.h"
#include "engine/core/Component.h"

namespace engine {

class IAnimColorTarget;
class IAnimSpriteTarget;

class Animator final : public Component {
 public:
  Animator() = default;
  // Loads assets/anim/<controllerName>.json through the controller library.
  explicit Animator(const std::string& controllerName);
  ~Animator() override;
  // A copy as its source stood before it first played: the same controller and parameters, hooks
  // of its own, and no place yet in the animator system. One that has played is not copied.
  Animator(const Animator& other);
  std::unique_ptr<Component> Clone() const override;

  bool SetController(const std::string& controllerName);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  bool GetBool(const std::string& name) const;
  bool GetTrigger(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Switches to the state in the next animator step (this frame's when it has not run yet).
  void Play(const std::string& stateName, float normalizedTime = 0);
  // The current state; an empty name before the first step.
  AnimatorStateInfo GetCurrentStateInfo() const;
  bool IsInState(const std::string& stateName) const;
  // Overall speed multiplier on top of each state's.
  void SetSpeed(float value) {
    if (resting_) AnimatorSystem::Wake(this);  // the rest so far counts at the old speed
    speed_ = value;
  }
  float Speed() const { return speed_; }
  // Off for an effect nobody will ever look at: its clips keep their time, transitions, events,
  // hooks and switching keys, but no pose, colour or picture is written.
  bool writesPose = true;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

  // One animator step; the AnimatorSystem calls it for every enabled animator.
  void Step(float dt);
  // The whole step of an animator resting in a still state that neither a parameter nor an exit
  // time can end: the state's time moves on and nothing else happens. False, doing nothing, when
  // the step needs Step.
  bool StepResting(float dt) {
    if (pendingPlay_ >= 0 || state_ < 0 || quietState_ != state_ || quietParams_ != paramsVersion_ || !cur_.resting)
      return false;
    const double prev = time_;
    time_ += static_cast<double>(dt) * speed_ * stateSpeed_;
    if (time_ < prev) time_ = prev;
    freshState_ = false;
    return true;
  }

 private:
  friend class AnimatorSystem;
  // The time that n resting steps of dt add, one step at a time as StepResting adds it.
  void RestFor(float dt, uint64_t n) {
    const double add = static_cast<double>(dt) * speed_ * stateSpeed_;
    for (uint64_t i = 0; i < n; ++i) {
      const double prev = time_;
      time_ += add;
      if (time_ < prev) time_ = prev;
    }
  }

  struct Binding {
    Handle<GameObject> object;
    Handle<Component> colorOwner, spriteOwner;
    IAnimColorTarget* color = nullptr;
    IAnimSpriteTarget* sprite = nullptr;
    // The transform field a position, turn or scale curve writes, in the bound object (which
    // never moves in memory); null for colours, alpha and "active".
    float* field = nullptr;
    int lastActive = -1;
    const AnimSpriteKey* lastSprite = nullptr;
    bool missing = false;
    bool self = false;  // bound to the animator's own object, alive while the animator steps
  };
  // What a state's steps need, per state and copied for the current one on entry, so that a
  // step reads them from the animator itself.
  struct StateFlags {
    bool updateHook = false;  // one of its hooks wants every step
    bool timedExit = false;   // a transition from it (or any state) has an exit time
    // Its clip keys nothing and fires nothing and no hook wants its steps, so a step there only
    // moves the state's time on (most pieces rest in such a state).
    bool still = false;
    bool resting = false;  // still, and no exit time leads out of it
    bool keysActive = false;  // its clip switches objects on and off
  };

  int Param(const std::string& name, AnimParamType type, const char* verb) const;
  void ResetParameters();
  bool ConditionsHold(const AnimatorTransition& tr) const;
  const AnimatorTransition* FindTransition();
  void ConsumeTriggers(const AnimatorTransition& tr);
  // Returns false when the animator stopped (object gone, switched off, or state replaced).
  bool EnterState(int state, float normalizedTime);
  bool ExitState();
  bool CallHooks(int which);
  bool StillRunning(uint64_t serial) const;
  void BindClip();
  // The live object binding i of the list keys (looked up again once lost), or null.
  GameObject* Bound(std::vector<Binding>& list, size_t i, const std::string& path, AnimProperty property) {
    Binding& b = list[i];
    if (b.missing) return nullptr;
    if (b.self) {
      if (!gameObject().IsDestroyPending()) return &gameObject();
    } else if (GameObject* g = b.object.Get()) {
      return g;
    }
    return Rebind(b, path, property);
  }
  GameObject* Rebind(Binding& b, const std::string& path, AnimProperty property);
  GameObject* Resolve(const std::string& path);
  // Curve values come from `pose` (one a curve) when given, else from the clip at clipTime.
  void ApplyPose(float clipTime, const float* pose);
  bool FireEvents(double from, double to, bool inclusiveStart);
  bool ApplyActive(float clipTime, const float* pose);
  // Notes the current state's last pose (its curves at clipTime) and its last event's time.
  void HoldPose(float clipTime);
  // A held step that only writes the held pose; false, writing nothing, when a binding is lost.
  bool WriteHeldPose();
  static void WriteCurve(Binding& b, GameObject& g, AnimProperty property, float v) {
    if (b.field) *b.field = v;
    else WriteColor(b, g, property, v);
  }
  static void WriteColor(Binding& b, GameObject& g, AnimProperty property, float v);
  AnimatorStateInfo Info() const;
  float NormalizedTime() const { return length_ > 0 ? static_cast<float>(time_ / length_) : 1.f; }
  void TouchParameters() {
    if (resting_) AnimatorSystem::Wake(this);
    ++paramsVersion_;
  }
  std::string gameObjectPath() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> params_;
  std::vector<std::vector<std::unique_ptr<StateHook>>> hooks_;  // per state
  std::vector<StateFlags> stateFlags_;                           // per state
  int state_ = -1;
  const AnimationClip* clip_ = nullptr;  // the current state's, or null
  float length_ = 0;                     // seconds of one pass of the current state
  StateFlags cur_;                       // the current state's
  float stateSpeed_ = 1;                 // the current state's
  bool stateLoops_ = false;              // the current state's
  // Transitions that test only parameters cannot fire while neither the state nor a parameter
  // changed since they last all failed; idle animators then skip them.
  uint64_t paramsVersion_ = 0;
  int quietState_ = -1;
  uint64_t quietParams_ = 0;
  float speed_ = 1;
  double time_ = 0;  // seconds into the state (grows past the clip's length)
  bool freshState_ = false;
  uint64_t serial_ = 0;  // moves on whenever the state is entered or dropped
  int pendingPlay_ = -1;
  float pendingPlayTime_ = 0;
  std::vector<Binding> curveBindings_, spriteBindings_;
  // The held pose of a finished non-looping state, for the state entry whose serial it notes.
  std::vector<float> heldPose_;
  uint64_t heldSerial_ = 0;
  double lastEvent_ = 0;
  bool heldWritesOnly_ = false;  // the held state keys no sprite, no "active" and wants no update hook
  // The state entry (serial) whose held pose goes only to the animator's own transform fields
  // (each binding self, with a field, or missing): its held steps write them without the checks.
  uint64_t quickHeldSerial_ = 0;
  // The earliest event of a non-looping state's clip not reached by the last look at its events,
  // for the state entry whose serial it notes.
  double nextEvent_ = 0;
  uint64_t nextEventSerial_ = 0;
  // The animator system's bookkeeping: place in the stepping order, whether it is listed there
  // or set aside resting, and the last step whose time it has.
  uint64_t order_ = 0;
  uint64_t restedThrough_ = 0;
  size_t restIndex_ = 0;
  bool listed_ = false;
  bool resting_ = false;
};

}  // namespace engine
