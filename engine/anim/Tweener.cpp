/*
 * Owns the running tweens in tweens_ and advances them once per step. Add appends, Detach leaves a
 * null slot and finished tweens stay in place, so the loops skip such entries until Sweep closes
 * the gaps. Callbacks can call back in here while a loop runs, which shapes how the loops and
 * clean-up are written. A separate slot table finds a tween by its handle without a search.
 */
#include "engine/anim/Tweener.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

Tweener& Tweener::Get() {
  static Tweener* instance = new Tweener();  // never destroyed: tweens may outlive static teardown
  return *instance;
}

Tweener::Tweener() {
  Runtime::AddResetHook([this] {
    Clear();
    systemAdded_ = false;  // the old runtime took its systems with it
  });
}

void Tweener::EnsureSystem() {
  if (systemAdded_) return;
  systemAdded_ = true;
  Runtime::Get().AddSystem(FramePhase::Tweens, [this] { Step(Runtime::Get().deltaTime); });
}

void Tweener::SetCapacity(size_t count) {
  tweens_.reserve(count);
  // A detached part leaves tweens_ but keeps its slot, so the slot table can outgrow the list.
  slots_.reserve(count * 2);
}

uint64_t Tweener::Register(Tween* tween) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // The low half holds slot + 1, so no live id is 0: count 7 in slot 2 gives high half 7 and low
  // half 3.
  const uint64_t id = (nextId_++ << 32) | (slot + 1u);
  slots_[slot] = {id, tween};
  return id;
}

void Tweener::Unregister(uint64_t id) {
  const uint64_t slot = (id & 0xffffffffu) - 1;
  // An id that no longer owns its slot is ignored; otherwise the slot could enter freeSlots_ twice
  // and be shared by two tweens. Id 0 wraps round to a huge slot and fails the range test.
  if (slot >= slots_.size() || slots_[slot].id != id) return;
  slots_[slot] = {};
  freeSlots_.push_back(static_cast<uint32_t>(slot));
}

Tween& Tweener::Add(std::unique_ptr<Tween> tween) {
  EnsureSystem();
  // The reference is to the tween itself, so it stays valid when tweens_ grows and moves its
  // pointers.
  Tween& ref = *tween;
  tweens_.push_back(std::move(tween));
  return ref;
}

std::unique_ptr<Tween> Tweener::Detach(Tween* tween) {
  // Parts are handed over right after they are made: look from the newest end.
  for (size_t i = tweens_.size(); i-- > 0;)
    if (tweens_[i].get() == tween) {
      // The null result makes TweenSequence::Add refuse the part, and the tween stays in this
      // list.
      if (tween->killed_ || tween->complete_ || tween->started_) return nullptr;
      sweepDue_ = true;
      return std::move(tweens_[i]);  // leaves a null slot; the sweep drops it
    }
  return nullptr;
}

void Tweener::Step(float dt) {
  stepping_ = true;
  if (!nextUpdate_.empty()) {
    std::vector<std::function<void()>> calls;
    // Swapping first means a call queued by one of these functions waits for the next step and
    // does not disturb the loop.
    calls.swap(nextUpdate_);
    for (auto& fn : calls) fn();
  }
  // Tweens made by callbacks during this step sit beyond n and wait for the next frame.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    // An earlier callback in this same step may have killed or paused this tween. A paused tween
    // gains no elapsed time, so it resumes where it stopped.
    if (!t || t->killed_ || t->complete_ || t->paused_) continue;
    t->elapsed_ += static_cast<double>(dt);
    if (t->Goto(t->elapsed_, true)) sweepDue_ = true;
  }
  stepping_ = false;
  if (sweepDue_) Sweep();
}

void Tweener::Sweep() {
  // Cleared before anything is destroyed, so a request raised by a destructor is kept for the next
  // sweep.
  sweepDue_ = false;
  std::vector<std::unique_ptr<Tween>> dead;
  dead.swap(dead_);  // its room from the last sweep; a tween's end may start others, never a sweep
  size_t w = 0;
  for (size_t r = 0; r < tweens_.size(); ++r) {
    auto& t = tweens_[r];
    if (!t) continue;
    if (t->killed_ || t->complete_) {
      dead.push_back(std::move(t));
      continue;
    }
    // Survivors slide down in order: A, dead, null, B becomes A, B, with B moved from index 3 to
    // 1.
    if (w != r) tweens_[w] = std::move(t);
    ++w;
  }
  // The list is whole again before the destructors below run, since they may start new tweens.
  tweens_.resize(w);
  dead.clear();  // destroying a tween destroys its callbacks' captures, which may own objects
  if (dead.capacity() > dead_.capacity()) dead_.swap(dead);
}

int Tweener::Kill(const TweenTarget& target, bool complete) {
  int n = 0;
  // Indexed because completing a tween runs OnComplete, which may add tweens and invalidate
  // iterators.
  for (size_t i = 0; i < tweens_.size(); ++i)
    if (Tween* t = tweens_[i].get(); t && t->isActive() && t->target().Matches(target)) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int Tweener::Pause(const TweenTarget& target) {
  int n = 0;
  for (auto& t : tweens_)
    if (t && t->isActive() && t->target().Matches(target)) {
      t->Pause();
      ++n;
    }
  return n;
}

int Tweener::Play(const TweenTarget& target) {
  int n = 0;
  for (auto& t : tweens_)
    if (t && t->isActive() && t->target().Matches(target)) {
      t->Play();
      ++n;
    }
  return n;
}

void Tweener::KillAll(bool complete) {
  for (size_t i = 0; i < tweens_.size(); ++i)
    if (Tween* t = tweens_[i].get()) t->Kill(complete);
}

bool Tweener::IsTweening(const TweenTarget& target) const {
  for (auto& t : tweens_)
    if (t && t->isActive() && t->target().Matches(target)) return true;
  return false;
}

size_t Tweener::ActiveCount() const {
  size_t n = 0;
  for (auto& t : tweens_)
    if (t && t->isActive()) ++n;
  return n;
}

Tween* Tweener::Find(TweenHandle handle) const {
  const uint64_t slot = (handle.id & 0xffffffffu) - 1;
  if (slot >= slots_.size() || slots_[slot].id != handle.id || !slots_[slot].tween->isActive()) return nullptr;
  return slots_[slot].tween;
}

bool Tweener::Kill(TweenHandle handle, bool complete) {
  Tween* t = Find(handle);
  // Find also answers for parts inside a sequence, as they keep their slots; they cannot be killed
  // alone through a handle.
  if (!t || t->inSequence_) return false;
  t->Kill(complete);
  return true;
}

void Tweener::CallNextUpdate(std::function<void()> fn) {
  EnsureSystem();
  nextUpdate_.push_back(std::move(fn));
}

void Tweener::Clear() {
  std::vector<std::unique_ptr<Tween>> old;
  // Destructors run by old.clear() then see an empty tweens_, not a vector in the middle of being
  // cleared.
  old.swap(tweens_);
  nextUpdate_.clear();
  old.clear();
}

}  // namespace engine
