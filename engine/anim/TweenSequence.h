// A timeline of tweens played as one: parts appended one after another, joined to run beside the
// previous part, inserted at a time, waits and callbacks. The sequence takes ownership of the
// tweens handed to it (they stop running on their own) and can itself loop, be killed by target
// and carry callbacks like any tween. Parts are played in order of their start time, so with a
// long frame every callback that was passed still fires, in timeline order.
#pragma once

#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

class TweenSequence final : public Tween {
 public:
  // A new empty sequence run by the Tweener. Without a target it takes the first part's target,
  // so that Kill(object) also stops a sequence built from that object's tweens.
  static TweenSequence& Create(TweenTarget target = {});

  TweenSequence& Append(Tween& part);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(Callback fn);
  // Starts together with the part appended or joined last.
  TweenSequence& Join(Tween& part);
  TweenSequence& Insert(float atTime, Tween& part);
  TweenSequence& InsertCallback(float atTime, Callback fn);

 private:
  struct Part {
    double start;
    std::unique_ptr<Tween> tween;
  };
  explicit TweenSequence(TweenTarget target);
  TweenSequence& Add(double start, Tween& part, bool advanceEnd);
  void Evaluate(double loopTime, bool backward, bool callbacks) override;
  void OnLoopWrap(bool wasBackward, bool callbacks) override;
  void Rearm() override;
  void Grow(double end);

  std::vector<Part> parts_;  // sorted by start
  double end_ = 0;           // where the next Append goes
  double lastStart_ = 0;     // where a Join goes
  bool inLoop_ = false;
};

}  // namespace engine
