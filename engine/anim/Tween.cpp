/*
 * Moves a value from where it stands to a target over time, with delay, easing, loops and
 * callbacks. The factories wrap accessors or a path in a Tween subclass and hand it to the
 * Tweener, which gives back the reference that the chained setters work on. Goto does the playing:
 * it takes the time with the delay included, calls Begin once when the delay is over, works out
 * the pass and the place in it, and has Evaluate turn that into eased progress for Apply to write.
 */
#include "engine/anim/Tween.h"

#include <cmath>
#include <limits>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Frame steps are floats: twelve steps of 1/60 s must count as 0.2 s.
constexpr double kEps = 1e-5;

// A Vec3 property read and written through accessors; x alone serves float values.
class PropertyTween final : public Tween {
 public:
  PropertyTween(TweenTarget target, float duration, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to)
      : Tween(std::move(target), duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

 private:
  void Begin() override {
    // Read when the delay is over, not when the tween is made, so changes made before then count.
    // With SetRelative, a start of 2 and a target of 3 end at 5.
    from_ = get_();
    end_ = relative_ ? from_ + to_ : to_;
  }
  void Apply(float t) override { set_(t >= 1.f ? end_ : from_ + (end_ - from_) * t); }

  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  Vec3 to_, from_, end_;
};

class ColorTween final : public Tween {
 public:
  ColorTween(TweenTarget target, float duration, std::function<Color()> get, std::function<void(Color)> set, Color to,
             bool alphaOnly)
      : Tween(std::move(target), duration), get_(std::move(get)), set_(std::move(set)), to_(to), alphaOnly_(alphaOnly) {}

 private:
  void Begin() override {
    from_ = get_();
    end_ = alphaOnly_ ? Color{from_.r, from_.g, from_.b, to_.a} : to_;
  }
  void Apply(float t) override { set_(t >= 1.f ? end_ : Color::Lerp(from_, end_, t)); }

  std::function<Color()> get_;
  std::function<void(Color)> set_;
  Color to_, from_, end_;
  bool alphaOnly_;
};

class PathTween final : public Tween {
 public:
  PathTween(GameObject* obj, float duration, std::vector<Vec3> points, bool local)
      : Tween(obj, duration), obj_(obj), points_(std::move(points)), local_(local) {}

 private:
  Vec3 Read() const { return local_ ? obj_->transform().localPosition : obj_->transform().position(); }
  void Write(Vec3 p) {
    if (local_) obj_->transform().localPosition = p;
    else obj_->transform().SetPosition(p);
  }
  // Point 0 is where the object stands now; relative points are each offsets from it, not from the
  // point before. lengths_ holds the distance covered up to each point: (0,0,0), (3,0,0), (3,4,0)
  // give 0, 3, 7.
  void Begin() override {
    Vec3 start = Read();
    path_.clear();
    path_.push_back(start);
    for (Vec3 p : points_) path_.push_back(relative_ ? start + p : p);
    lengths_.assign(1, 0.f);
    for (size_t i = 1; i < path_.size(); ++i) lengths_.push_back(lengths_.back() + Vec3::Distance(path_[i - 1], path_[i]));
  }
  void Apply(float t) override {
    if (path_.size() < 2 || lengths_.back() <= 0.f) {
      Write(path_.back());
      return;
    }
    if (t >= 1.f) {
      Write(path_.back());
      return;
    }
    // Progress is measured along the distance, so speed does not depend on how the points are
    // spaced. With lengths 0, 3, 7 and t = 0.5, d is 3.5, i is 2 and s is 0.125.
    float d = std::max(0.f, t) * lengths_.back();
    size_t i = 1;
    while (i + 1 < path_.size() && lengths_[i] < d) ++i;
    float seg = lengths_[i] - lengths_[i - 1];
    float s = seg > 0 ? (d - lengths_[i - 1]) / seg : 1.f;
    Write(Vec3::Lerp(path_[i - 1], path_[i], s));
  }

  GameObject* obj_;
  std::vector<Vec3> points_, path_;
  std::vector<float> lengths_;
  bool local_;
};

// A tween that only waits: the building block of delayed calls and sequence callbacks.
class WaitTween final : public Tween {
 public:
  WaitTween(TweenTarget target, float duration) : Tween(std::move(target), duration) {}
};

}  // namespace

Tween::Tween(TweenTarget target, float duration)
    : target_(std::move(target)), duration_(std::max(0.f, duration)) {
  id_ = Tweener::Get().Register(this);
}

Tween::~Tween() { Tweener::Get().Unregister(id_); }

// ---------------------------------------------------------------- factories

Tween& Tween::Run(std::unique_ptr<Tween> t) { return Tweener::Get().Add(std::move(t)); }

Tween& Tween::Move(GameObject* obj, Vec3 to, float duration) {
  return Run(std::make_unique<PropertyTween>(
      obj, duration, [obj] { return obj->transform().position(); }, [obj](Vec3 v) { obj->transform().SetPosition(v); },
      to));
}

Tween& Tween::MoveLocal(GameObject* obj, Vec3 to, float duration) {
  return Run(std::make_unique<PropertyTween>(
      obj, duration, [obj] { return obj->transform().localPosition; },
      [obj](Vec3 v) { obj->transform().localPosition = v; }, to));
}

Tween& Tween::MovePath(GameObject* obj, std::vector<Vec3> points, float duration, bool local) {
  return Run(std::make_unique<PathTween>(obj, duration, std::move(points), local));
}

Tween& Tween::Scale(GameObject* obj, Vec3 to, float duration) {
  return Run(std::make_unique<PropertyTween>(
      obj, duration, [obj] { return obj->transform().localScale; }, [obj](Vec3 v) { obj->transform().localScale = v; },
      to));
}

Tween& Tween::Scale(GameObject* obj, float to, float duration) { return Scale(obj, Vec3{to, to, to}, duration); }

// The angle travels in x and is interpolated as a plain number: 350 to 10 turns back through 340
// degrees, not forward through 20.
Tween& Tween::Rotate(GameObject* obj, float toDegrees, float duration) {
  return Run(std::make_unique<PropertyTween>(
      obj, duration, [obj] { return Vec3{obj->transform().localRotation, 0, 0}; },
      [obj](Vec3 v) { obj->transform().localRotation = v.x; }, Vec3{toDegrees, 0, 0}));
}

Tween& Tween::Value(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
  return Run(std::make_unique<PropertyTween>(
      std::move(target), duration, [get = std::move(get)] { return Vec3{get(), 0, 0}; },
      [set = std::move(set)](Vec3 v) { set(v.x); }, Vec3{to, 0, 0}));
}

Tween& Tween::ColorTo(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float duration) {
  return Run(std::make_unique<ColorTween>(std::move(target), duration, std::move(get), std::move(set), to, false));
}

Tween& Tween::Fade(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                   float duration) {
  return Run(std::make_unique<ColorTween>(std::move(target), duration, std::move(get), std::move(set),
                                               Color{0, 0, 0, alpha}, true));
}

// The wait itself has no length; the delay carries the time, and the first Goto at or past it runs
// fn.
Tween& Tween::DelayedCall(float delay, Callback fn, TweenTarget target) {
  Tween& t = Run(std::make_unique<WaitTween>(std::move(target), 0.f));
  t.SetDelay(delay).OnComplete(std::move(fn));
  return t;
}

// ---------------------------------------------------------------- settings

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // EasedProgress prefers a curve, so it has to go for the named ease to take effect.
  curve_.reset();
  return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
  curve_ = std::move(curve);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}
// Changes only whose going away stops the tween; the accessors stay on the object they were made
// with.
Tween& Tween::SetTarget(TweenTarget target) {
  target_ = std::move(target);
  return *this;
}
Tween& Tween::OnStart(Callback fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(Callback fn) {
  onComplete_ = std::move(fn);
  return *this;
}

double Tween::totalTime() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  // The delay counts once, not per pass: a delay of 0.5 s and three passes of 0.2 s make 1.1 s.
  return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

void Tween::Kill(bool complete) {
  if (killed_ || complete_) return;
  // An endless tween has no end to jump to, so it just stops. Otherwise the jump runs the
  // callbacks, and Begin too if the tween had not started.
  if (complete && loops_ >= 0 && !target_.IsGone()) Goto(totalTime(), true);
  killed_ = true;
  // Nothing is deleted here, as Kill may be called from a callback inside Goto, which still reads
  // killed_ afterwards.
  Tweener::Get().sweepDue_ = true;
}

float Tween::EasedProgress(float p) const { return curve_ ? curve_->Evaluate(p) : ApplyEase(ease_, p); }

// ---------------------------------------------------------------- playing

void Tween::Evaluate(double loopTime, bool backward, bool callbacks) {
  (void)callbacks;
  float p = duration_ > 0 ? static_cast<float>(loopTime / duration_) : 1.f;
  p = std::clamp(p, 0.f, 1.f);
  if (backward) p = 1.f - p;
  Apply(p >= 1.f ? (curve_ ? curve_->Evaluate(1.f) : 1.f) : EasedProgress(p));
}

// started_ stays set, so a replay uses the start values already captured and does not call
// onStart_ again.
void Tween::Rearm() {
  complete_ = false;
  loop_ = 0;
}

// Answers true when the tween is over, whether finished or killed, and false while it waits or
// plays.
bool Tween::Goto(double t, bool callbacks) {
  if (killed_ || complete_) return true;
  if (target_.IsGone()) {
    killed_ = true;  // the object went away: stop without a word
    return true;
  }
  if (t + kEps < delay_) return false;
  if (!started_) {
    started_ = true;
    Begin();
    if (callbacks && onStart_) onStart_();
    if (killed_) return true;
  }
  double active = std::max(0.0, t - delay_);
  bool endless = loops_ < 0;
  int count = endless ? std::numeric_limits<int>::max() : loops_;
  bool done = false;
  int loop = 0;
  double local = 0;
  if (duration_ <= 0) {
    done = true;  // a zero-length tween (endless or not) is over at once
    loop = endless ? 0 : count - 1;
  } else if (!endless && active + kEps >= duration_ * static_cast<double>(count)) {
    // The last pass is pinned to its end: with three passes of 0.2 s, an active time of 0.6 gives
    // pass 2 at 0.2, where the division below would start a fourth pass at 0.
    done = true;
    loop = count - 1;
    local = duration_;
  } else {
    // kEps can round up to a pass that has not quite begun, which would make local slightly
    // negative without the max. The cap of 1e9 keeps the cast within int.
    double loops = std::floor((active + kEps) / duration_);
    loop = static_cast<int>(std::min(loops, 1e9));
    local = std::max(0.0, active - loop * static_cast<double>(duration_));
  }
  // Each pass boundary crossed gets its own OnLoopWrap, even when one long step skips several
  // passes.
  while (loop_ < loop) {
    OnLoopWrap(loopType_ == LoopType::Yoyo && (loop_ % 2 == 1), callbacks);
    ++loop_;
    if (killed_) return true;
  }
  // Odd passes of a yoyo run backward, counting from 0, so an even number of passes ends back at
  // progress 0.
  bool backward = loopType_ == LoopType::Yoyo && (loop % 2 == 1);
  Evaluate(local, backward, callbacks);
  if (killed_) return true;
  if (callbacks && onUpdate_) onUpdate_();
  if (killed_) return true;
  if (done) {
    // Set before the callback, so that a Kill from inside it returns at once.
    complete_ = true;
    if (callbacks && onComplete_) {
      auto fn = onComplete_;  // the callback may kill or replace this tween's callbacks
      fn();
    }
    return true;
  }
  return false;
}

}  // namespace engine
