// The runtime's routines: started, resumed at their phase of the frame, stopped with their owner.
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {


Runtime::RoutineEntry* Runtime::FindRoutine(uint64_t id) {
  auto it = routines_.find(id);
  return it == routines_.end() ? nullptr : &it->second;
}

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner || owner->destroyed_ || !owner->gameObject_->activeInHierarchy()) {
    Log::Warning("routine not started: its object is inactive or gone");
    return {};
  }
  uint64_t id = nextRoutine_++;
  Routine::Handle h = routine.Release();
  h.promise().id = id;
  routines_[id] = RoutineEntry{id, h, Handle<Component>(owner), owner};
  ++owner->routineCount_;
  ResumeEntry(id);
  return RoutineHandle{id};
}

bool Runtime::ResumeEntry(uint64_t id) {
  RoutineEntry* e = FindRoutine(id);
  if (!e) return false;
  if (e->dead) {
    FinishRoutine(id);
    return false;
  }
  uint64_t saved = runningRoutine_;
  runningRoutine_ = id;
  Routine::Handle h = e->h;
  h.promise().wait = {};
  h.resume();
  runningRoutine_ = saved;
  e = FindRoutine(id);
  if (!e) return false;
  if (h.done() || e->dead) {
    FinishRoutine(id);
    return false;
  }
  return true;
}

void Runtime::FinishRoutine(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  bool completed = !it->second.dead;
  uint64_t parent = it->second.parent;
  Routine::Handle h = it->second.h;
  if (Component* owner = it->second.owner.GetEvenIfDying()) --owner->routineCount_;
  routines_.erase(it);
  if (h) h.destroy();
  if (completed && parent) {
    if (RoutineEntry* p = FindRoutine(parent); p && !p->dead && p->h.promise().wait.kind == WaitKind::Child)
      ResumeEntry(parent);
  }
}

void Runtime::StopRoutine(RoutineHandle handle) {
  RoutineEntry* e = FindRoutine(handle.id);
  if (!e) return;
  e->dead = true;
  // A running frame cannot be destroyed under itself; it goes when it next suspends.
  if (e->h.promise().wait.kind != WaitKind::None) FinishRoutine(handle.id);
}

Component* Runtime::RoutineOwner(uint64_t id) {
  RoutineEntry* e = FindRoutine(id);
  return e ? e->owner.GetEvenIfDying() : nullptr;
}

RoutineHandle Runtime::StartChildRoutine(Component* owner, Routine routine, uint64_t parent) {
  if (!routine.Valid() || !owner) return {};
  uint64_t id = nextRoutine_++;
  Routine::Handle h = routine.Release();
  h.promise().id = id;
  routines_[id] = RoutineEntry{id, h, Handle<Component>(owner), owner, parent};
  ++owner->routineCount_;
  ResumeEntry(id);
  return RoutineHandle{id};
}

bool Runtime::IsRoutineRunning(RoutineHandle h) const { return routines_.count(h.id) > 0; }

void Runtime::StopRoutinesOf(const Component* owner) {
  if (routines_.empty() || owner->routineCount_ == 0) return;
  std::vector<uint64_t> ids;
  for (auto& [id, e] : routines_)
    if (e.ownerRaw == owner) ids.push_back(id);
  for (uint64_t id : ids) {
    RoutineEntry* e = FindRoutine(id);
    if (!e) continue;
    e->dead = true;
    if (e->h.promise().wait.kind != WaitKind::None) FinishRoutine(id);  // suspended: safe to drop now
  }
}

void Runtime::RunRoutines(bool endOfFrame) {
  if (routines_.empty()) return;
  // Routines started during the pass (ids from here on) wait for the next one; the next entry is
  // looked up again after each resume, as a resume may finish or stop any routine.
  const uint64_t startedBefore = nextRoutine_;
  for (auto it = routines_.begin(); it != routines_.end() && it->first < startedBefore;) {
    const uint64_t id = it->first;
    RoutineEntry* e = &it->second;
    Component* owner = e->owner.GetEvenIfDying();
    if (e->dead || !owner || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) {
      e->dead = true;
      FinishRoutine(id);
      it = routines_.upper_bound(id);
      continue;
    }
    const RoutineWait& w = e->h.promise().wait;
    const WaitKind kind = w.kind;
    bool earlier = w.setFrame < frame_;
    bool go = false;
    switch (kind) {
      case WaitKind::EndOfFrame: go = endOfFrame; break;
      case WaitKind::NextFrame: go = !endOfFrame && earlier; break;
      case WaitKind::Seconds: go = !endOfFrame && earlier && time >= w.until; break;
      case WaitKind::SecondsRealtime: go = !endOfFrame && earlier && unscaledTime >= w.until; break;
      case WaitKind::Until: go = !endOfFrame && earlier && w.predicate && w.predicate(); break;
      case WaitKind::While: go = !endOfFrame && earlier && !(w.predicate && w.predicate()); break;
      case WaitKind::Child:
      case WaitKind::None: go = false; break;
    }
    if (!go) {
      // A condition is code: it may have stopped this routine or others.
      const bool ranCode = kind == WaitKind::Until || kind == WaitKind::While;
      it = ranCode ? routines_.upper_bound(id) : std::next(it);
      continue;
    }
    ResumeEntry(id);
    it = routines_.upper_bound(id);
  }
}

}  // namespace engine
