// One timed change of a value: a move, scale, turn, colour or any float, with a delay, an easing,
// loops and callbacks. Tweens are made by the factories below, run by the Tweener in the tween
// phase of every frame on scaled game time, and removed when they complete or are killed.
//
// Timing: a tween made before or during a frame's tween phase is first advanced in that frame
// (one made inside a tween callback waits for the next frame). Its elapsed time grows by the
// frame's deltaTime, and it completes in the first step whose elapsed time reaches delay +
// duration x loops, landing exactly on its end value. So a 0.2 s move at the fixed 1/60 s step
// ends on its 12th frame. Start values are read when the delay has passed, not when the tween
// is made, so that moves appended one after another continue from where the previous one ended.
//
// A tween linked to an object (every GameObject tween, or a target made from any Object) stops
// silently, without OnComplete, once that object is destroyed. The Tween& returned by a factory
// is for configuring it now; keep a TweenHandle to reach it later.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class TweenSequence;
class Tweener;

// What a tween belongs to, for Kill/Pause/Play by target: any pointer as an id; an Object is
// also watched so that its tweens stop when it is destroyed.
struct TweenTarget {
  const void* id = nullptr;
  Handle<Object> link;
  bool linked = false;

  TweenTarget() = default;
  TweenTarget(const Object* obj)  // NOLINT: implicit, so that a GameObject* passes as a target
      : id(obj), link(const_cast<Object*>(obj)), linked(obj != nullptr) {}
  TweenTarget(const void* p) : id(p) {}  // NOLINT
  bool Matches(const TweenTarget& other) const { return id != nullptr && id == other.id; }
  bool IsGone() const { return linked && !link.Get(); }
};

struct TweenHandle {
  uint64_t id = 0;
  bool operator==(const TweenHandle&) const = default;
};

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  using Callback = std::function<void()>;
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // World position.
  static Tween& Move(GameObject* obj, Vec3 to, float duration);
  static Tween& MoveLocal(GameObject* obj, Vec3 to, float duration);
  // Through each point in turn at constant speed along the polyline; starts from where the
  // object is when the tween starts.
  static Tween& MovePath(GameObject* obj, std::vector<Vec3> points, float duration, bool local = false);
  static Tween& Scale(GameObject* obj, Vec3 to, float duration);
  static Tween& Scale(GameObject* obj, float to, float duration);
  // Local rotation about z, in degrees, taking the plain difference (no shortest way round).
  static Tween& Rotate(GameObject* obj, float toDegrees, float duration);
  // Any float through a getter and a setter.
  static Tween& Value(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration);
  // Colours of renderers this library does not know: the caller passes its getter and setter.
  static Tween& ColorTo(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                        float duration);
  static Tween& Fade(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                     float duration);
  // Nothing but a wait: fn runs when the delay has passed.
  static Tween& DelayedCall(float delay, Callback fn, TweenTarget target = {});

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // Custom easing: the curve is read over progress 0..1.
  Tween& SetEase(AnimationCurve curve);
  // loops: how many times to play, -1 for ever. Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetTarget(TweenTarget target);
  Tween& OnStart(Callback fn);
  Tween& OnUpdate(Callback fn);
  Tween& OnComplete(Callback fn);

  // complete = true first jumps to the end value and runs OnComplete (not for endless loops).
  void Kill(bool complete = false);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool isActive() const { return !killed_ && !complete_; }
  bool isPlaying() const { return isActive() && !paused_; }
  bool isComplete() const { return complete_; }
  bool isStarted() const { return started_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  int loops() const { return loops_; }
  float elapsed() const { return static_cast<float>(elapsed_); }
  // delay + duration x loops; infinite for endless loops.
  double totalTime() const;
  const TweenTarget& target() const { return target_; }
  TweenHandle handle() const { return {id_}; }

 protected:
  Tween(TweenTarget target, float duration);
  // Reads start values; called once, when the delay has passed.
  virtual void Begin() {}
  // Sets the value for eased progress t (0 start, 1 end).
  virtual void Apply(float t) { (void)t; }
  // Plays the loop-local time; the default eases and applies. Sequences drive their parts.
  virtual void Evaluate(double loopTime, bool backward, bool callbacks);
  // A loop boundary was crossed; sequences finish the old loop and rewind their parts.
  virtual void OnLoopWrap(bool wasBackward, bool callbacks) { (void)wasBackward; (void)callbacks; }
  // Back to "not complete" for a parent that plays this part again.
  virtual void Rearm();
  float EasedProgress(float p) const;
  // Hands a new tween to the Tweener.
  static Tween& Run(std::unique_ptr<Tween> tween);

  bool relative_ = false;

 private:
  friend class Tweener;
  friend class TweenSequence;
  // Plays to time t since the tween was made (delay included). True once finished or dead.
  bool Goto(double t, bool callbacks);

  uint64_t id_ = 0;
  TweenTarget target_;
  float duration_ = 0;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  std::optional<AnimationCurve> curve_;
  Callback onStart_, onUpdate_, onComplete_;
  double elapsed_ = 0;
  int loop_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool paused_ = false;
  bool inSequence_ = false;
};

}  // namespace engine
