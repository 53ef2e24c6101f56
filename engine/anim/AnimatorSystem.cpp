#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// An entry keeps its place (its order) when its animator leaves during a step.
struct Entry {
  Animator* animator;
  uint64_t order;
};

// Frame steps noted as runs of one dt, so that a resting animator set aside can add them later.
// Past this many runs (frames of changing length), every resting animator catches up at once.
constexpr size_t kMaxRuns = 256;

struct State {
  std::vector<Entry> active;  // by order; a null animator is a removal during a step
  std::vector<Animator*> resting;
  std::vector<std::pair<uint64_t, float>> runs;  // (first step, dt)
  uint64_t steps = 0;
  uint64_t nextOrder = 1;
  bool systemAdded = false;
  bool stepping = false;
  bool dirty = false;
  size_t cursor = 0;  // the entry being stepped
  size_t end = 0;     // entries past it were switched on during this step
};

State& S() {
  static State* s = [] {
    auto* st = new State();
    Runtime::AddResetHook([st] {
      // Every animator went with the runtime (each took itself off on its way).
      st->active.clear();
      st->resting.clear();
      st->systemAdded = false;
    });
    return st;
  }();
  return *s;
}

std::vector<Entry>::iterator Place(State& s, uint64_t order) {
  return std::lower_bound(s.active.begin(), s.active.end(), order,
                          [](const Entry& e, uint64_t o) { return e.order < o; });
}

}  // namespace

void AnimatorSystem::Unrest(Animator* a) {
  State& s = S();
  const size_t i = a->restIndex_;
  if (i < s.resting.size() && s.resting[i] == a) {
    s.resting[i] = s.resting.back();
    s.resting[i]->restIndex_ = i;
    s.resting.pop_back();
  }
  a->resting_ = false;
}

void AnimatorSystem::Add(Animator* animator) {
  State& s = S();
  if (!s.systemAdded) {
    s.systemAdded = true;
    Runtime::Get().AddSystem(FramePhase::Animators, [] { StepAll(Runtime::Get().deltaTime); });
  }
  if (animator->listed_ || animator->resting_) return;
  animator->order_ = s.nextOrder++;
  animator->listed_ = true;
  s.active.push_back({animator, animator->order_});
}

void AnimatorSystem::Remove(Animator* animator) {
  State& s = S();
  if (animator->resting_) {
    Unrest(animator);
    return;
  }
  if (!animator->listed_) return;
  animator->listed_ = false;
  auto it = Place(s, animator->order_);
  if (it == s.active.end() || it->animator != animator) return;
  if (s.stepping) {
    it->animator = nullptr;
    s.dirty = true;
  } else {
    s.active.erase(it);
  }
}

size_t AnimatorSystem::Count() {
  const State& s = S();
  return s.resting.size() + static_cast<size_t>(std::count_if(s.active.begin(), s.active.end(),
                                                              [](const Entry& e) { return e.animator; }));
}

void AnimatorSystem::StepAll(float dt) {
  State& s = S();
  ++s.steps;
  if (s.runs.empty() || s.runs.back().second != dt) s.runs.emplace_back(s.steps, dt);
  s.stepping = true;
  // Animators switched on by an event during this step start in the next frame.
  s.end = s.active.size();
  for (s.cursor = 0; s.cursor < s.end; ++s.cursor) {
    Animator* a = s.active[s.cursor].animator;
    if (!a) continue;
    if (!a->StepResting(dt)) {
      a->Step(dt);
      continue;
    }
    // Resting: set aside until something could end the rest (a parameter, Play, a look at its
    // time); its time is then made up step by step, as if it had been stepped all along.
    s.active[s.cursor].animator = nullptr;
    s.dirty = true;
    a->listed_ = false;
    a->resting_ = true;
    a->restedThrough_ = s.steps;
    a->restIndex_ = s.resting.size();
    s.resting.push_back(a);
  }
  s.stepping = false;
  if (s.dirty) {
    std::erase_if(s.active, [](const Entry& e) { return !e.animator; });
    s.dirty = false;
  }
  if (s.runs.size() > kMaxRuns) {
    std::vector<Animator*> all;
    all.swap(s.resting);
    for (Animator* a : all) {
      CatchUp(a, s.steps);
      a->resting_ = false;
      a->listed_ = true;
      s.active.push_back({a, a->order_});
    }
    std::sort(s.active.begin(), s.active.end(), [](const Entry& x, const Entry& y) { return x.order < y.order; });
    s.runs.erase(s.runs.begin(), s.runs.end() - 1);
  }
}

uint64_t AnimatorSystem::StepsOwed(const Animator* animator) {
  const State& s = S();
  // In the middle of a step, one that comes later in the order has not had this step yet.
  if (s.stepping && s.cursor < s.active.size() && animator->order_ > s.active[s.cursor].order) return s.steps - 1;
  return s.steps;
}

void AnimatorSystem::CatchUp(Animator* a, uint64_t through) {
  const State& s = S();
  uint64_t step = a->restedThrough_ + 1;
  if (step <= through && !s.runs.empty()) {
    // The run that holds the first step owed: the last one starting at or before it.
    auto run = std::upper_bound(s.runs.begin(), s.runs.end(), step,
                                [](uint64_t v, const std::pair<uint64_t, float>& r) { return v < r.first; });
    if (run != s.runs.begin()) --run;
    while (step <= through && run != s.runs.end()) {
      const auto next = run + 1;
      const uint64_t last = next == s.runs.end() ? through : std::min(through, next->first - 1);
      if (last >= step) a->RestFor(run->second, last - step + 1);
      step = last + 1;
      run = next;
    }
  }
  a->restedThrough_ = through;
}

void AnimatorSystem::Settle(const Animator* animator) {
  if (!animator->resting_) return;
  CatchUp(const_cast<Animator*>(animator), StepsOwed(animator));
}

void AnimatorSystem::Wake(Animator* animator) {
  if (!animator->resting_) return;
  State& s = S();
  CatchUp(animator, StepsOwed(animator));
  Unrest(animator);
  animator->listed_ = true;
  auto it = Place(s, animator->order_);
  const auto at = static_cast<size_t>(it - s.active.begin());
  s.active.insert(it, {animator, animator->order_});
  if (s.stepping) {
    if (at <= s.cursor) ++s.cursor;
    ++s.end;
  }
}

}  // namespace engine
