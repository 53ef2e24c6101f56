// Runs every tween: one system in the tween phase of the frame, added to the runtime on first
// use and emptied when the runtime resets. Tweens that finish or are killed are swept after the
// step, so callbacks may start or kill tweens (their own included) at any time.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

class Tweener {
 public:
  static Tweener& Get();

  // Pre-reserves room for this many tweens; it never limits how many may run.
  void SetCapacity(size_t count);
  size_t capacity() const { return tweens_.capacity(); }

  // Each answers how many top-level tweens matched. Parts of a sequence go with their sequence.
  int Kill(const TweenTarget& target, bool complete = false);
  int Pause(const TweenTarget& target);
  int Play(const TweenTarget& target);
  void KillAll(bool complete = false);
  bool IsTweening(const TweenTarget& target) const;
  // Tweens still running or paused, not counting parts of sequences.
  size_t ActiveCount() const;

  // The live tween behind a handle, or null once it has finished or been killed.
  Tween* Find(TweenHandle handle) const;
  bool Kill(TweenHandle handle, bool complete = false);

  // Runs fn at the start of the next tween step (this frame's when that has not run yet).
  void CallNextUpdate(std::function<void()> fn);

  // One step by dt seconds; the runtime calls it with the frame's scaled deltaTime.
  void Step(float dt);

 private:
  friend class Tween;
  friend class TweenSequence;
  Tweener();
  Tween& Add(std::unique_ptr<Tween> tween);
  std::unique_ptr<Tween> Detach(Tween* tween);
  uint64_t Register(Tween* tween);
  void Unregister(uint64_t id);
  void EnsureSystem();
  void Sweep();
  void Clear();

  std::vector<std::unique_ptr<Tween>> tweens_;
  // Live tweens by handle: an id is its slot (from 1) in the low half and a count that never
  // repeats in the high half, so a slot handed out again never answers an old handle.
  struct Slot {
    uint64_t id = 0;
    Tween* tween = nullptr;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<std::unique_ptr<Tween>> dead_;  // the sweep's, kept for its room
  std::vector<std::function<void()>> nextUpdate_;
  uint64_t nextId_ = 1;
  bool systemAdded_ = false;
  bool stepping_ = false;
  // A tween finished, was killed or was handed to a sequence since the last sweep; most frames
  // none did, and the sweep is left out.
  bool sweepDue_ = false;
};

}  // namespace engine
