/*
 * Builds a timeline from tweens taken out of the Tweener and plays it by giving each part its own
 * local time. Parts and callbacks go through Add, which keeps parts_ sorted and stretches
 * duration_, and is refused once the sequence has started. Evaluate then drives the parts, and
 * OnLoopWrap closes one loop before the next.
 */
#include "engine/anim/TweenSequence.h"

#include <algorithm>

#include "engine/anim/Tweener.h"
#include "engine/core/Log.h"

namespace engine {

TweenSequence::TweenSequence(TweenTarget target) : Tween(std::move(target), 0.f) {}

TweenSequence& TweenSequence::Create(TweenTarget target) {
  std::unique_ptr<TweenSequence> s(new TweenSequence(std::move(target)));
  return static_cast<TweenSequence&>(Tweener::Get().Add(std::move(s)));
}

TweenSequence& TweenSequence::Append(Tween& part) { return Add(end_, part, true); }

TweenSequence& TweenSequence::Join(Tween& part) { return Add(lastStart_, part, false); }

TweenSequence& TweenSequence::Insert(float atTime, Tween& part) {
  return Add(std::max(0.0, static_cast<double>(atTime)), part, false);
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  end_ += std::max(0.f, seconds);
  // A wait at the end has no part to stretch the duration. lastStart_ stays, so a later Join still
  // starts with the part before the wait.
  Grow(end_);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback fn) {
  Tween& call = Tween::DelayedCall(0.f, std::move(fn));
  return Add(end_, call, true);
}

TweenSequence& TweenSequence::InsertCallback(float atTime, Callback fn) {
  Tween& call = Tween::DelayedCall(0.f, std::move(fn));
  return Insert(atTime, call);
}

TweenSequence& TweenSequence::Add(double start, Tween& part, bool advanceEnd) {
  if (isStarted()) {
    Log::Warning("tween sequence: a part was added after the sequence started; ignored");
    part.Kill();
    return *this;
  }
  // Detaching the sequence here would make it own itself.
  if (&part == this) return *this;
  std::unique_ptr<Tween> owned = Tweener::Get().Detach(&part);
  if (!owned) {
    Log::Warning("tween sequence: the part already belongs to a sequence or has finished; ignored");
    return *this;
  }
  // An infinite totalTime would make duration_ infinite too.
  if (owned->loops_ < 0) {
    Log::Warning("tween sequence: an endless part plays once inside a sequence");
    owned->loops_ = 1;
  }
  owned->inSequence_ = true;
  if (!target().id && owned->target().id) SetTarget(owned->target());
  double end = start + owned->totalTime();
  // upper_bound places a part after those with an equal start, so they play in the order added:
  // among starts 0, 1, 1 a new 1 goes to index 3.
  auto at = std::upper_bound(parts_.begin(), parts_.end(), start, [](double s, const Part& p) { return s < p.start; });
  parts_.insert(at, Part{start, std::move(owned)});
  lastStart_ = start;
  if (advanceEnd) end_ = std::max(end_, end);
  Grow(end);
  return *this;
}

void TweenSequence::Grow(double end) {
  duration_ = std::max(duration_, static_cast<float>(end));
}

void TweenSequence::Evaluate(double loopTime, bool backward, bool callbacks) {
  // With duration 3, loop time 1 played backwards gives t = 2, and a part starting at 1.5 gets
  // local time 0.5.
  double t = backward ? duration() - loopTime : loopTime;
  bool fire = callbacks && !backward;
  for (size_t i = 0; i < parts_.size(); ++i) {
    Tween& part = *parts_[i].tween;
    double local = t - parts_[i].start;
    if (backward && part.isStarted()) local = std::max(local, static_cast<double>(part.delay()));
    part.Goto(local, fire);
    if (isComplete() || !isActive()) return;  // a callback killed the sequence
  }
}

void TweenSequence::OnLoopWrap(bool wasBackward, bool callbacks) {
  // Brings the parts to the far end of the old loop, t = duration forwards or 0 backwards, before
  // they are rearmed.
  Evaluate(duration(), wasBackward, callbacks);
  Rearm();
}

void TweenSequence::Rearm() {
  for (auto& p : parts_) p.tween->Rearm();
}

}  // namespace engine
