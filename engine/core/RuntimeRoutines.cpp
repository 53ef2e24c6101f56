// The runtime's routines: started, resumed at their phase of the frame, stopped with their owner.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {


Runtime::RoutineEntry* Runtime::FindRoutine(uint64_t id) {
  auto it = routines_.find(id);
  return it == routines_.end() ? nullptr : &it->second;
}

void Runtime::FileRoutine(RoutineEntry& e) {
  RoutineFile to = kFileAside;
  const RoutineWait& w = e.h.promise().wait;
  // Only a dead one, one filed for a check or one not filed yet (a child is started under any
  // owner) may have lost its owner: an owner going (switched off, destroyed, unmade or renewed)
  // stops its routines or files them for a check at once.
  bool ownerGone = e.dead;
  if (!ownerGone && (e.file == kFileCheck || e.file == kFileAside)) {
    Component* owner = e.owner.GetEvenIfDying();
    ownerGone = !owner || owner->destroyed_ || !owner->gameObject().activeInHierarchy();
  }
  assert(ownerGone || (e.owner.GetEvenIfDying() && !e.owner.GetEvenIfDying()->destroyed_ &&
                       e.owner.GetEvenIfDying()->gameObject().activeInHierarchy()));
  if (ownerGone) {
    to = kFileCheck;
  } else {
    switch (w.kind) {
      case WaitKind::NextFrame:
      case WaitKind::Until:
      case WaitKind::While: to = kFileFrame; break;
      case WaitKind::EndOfFrame: to = kFileEnd; break;
      case WaitKind::Seconds:
      case WaitKind::SecondsRealtime: to = kFileSleep; break;
      case WaitKind::Child:
      case WaitKind::None: to = kFileAside; break;
    }
  }
  if (to == e.file && to != kFileSleep) return;
  UnfileRoutine(e);
  e.file = to;
  if (to == kFileSleep) {
    std::vector<Sleeper>& queue = sleepers_[w.kind == WaitKind::SecondsRealtime ? 1 : 0];
    // Entries of routines that ended are dropped as they come due; a queue that holds mostly
    // those (long waits stopped early) is rebuilt.
    if (queue.size() > 64 && queue.size() > 2 * routines_.size()) {
      std::erase_if(queue, [&](const Sleeper& s) {
        const RoutineEntry* r = FindRoutine(s.id);
        return !r || r->file != kFileSleep || r->sleep != s.sleep;
      });
      std::make_heap(queue.begin(), queue.end(), std::greater<>());
    }
    queue.push_back({w.until, e.id, ++e.sleep});
    std::push_heap(queue.begin(), queue.end(), std::greater<>());
  } else if (to != kFileAside) {
    RoutineList& list = routineLists_[to];
    auto at = std::upper_bound(list.entries.begin(), list.entries.end(), e.id,
                               [](uint64_t id, const RoutineEntry* r) { return id < r->id; });
    list.entries.insert(at, &e);
    ++list.changes;
  }
}

void Runtime::UnfileRoutine(RoutineEntry& e) {
  if (e.file == kFileFrame || e.file == kFileEnd || e.file == kFileCheck) {
    RoutineList& list = routineLists_[e.file];
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), e.id,
                               [](const RoutineEntry* r, uint64_t id) { return r->id < id; });
    if (at != list.entries.end() && *at == &e) {
      list.entries.erase(at);
      ++list.changes;
    }
  }
  e.file = kFileAside;  // a queued sleep goes stale by its count
}

void Runtime::WakeDueSleepers(std::vector<Sleeper>& queue, double now) {
  while (!queue.empty() && queue.front().until <= now) {
    std::pop_heap(queue.begin(), queue.end(), std::greater<>());
    const Sleeper s = queue.back();
    queue.pop_back();
    RoutineEntry* e = FindRoutine(s.id);
    if (!e || e->file != kFileSleep || e->sleep != s.sleep) continue;
    // Filed as looked at in the frame pass; the pass resumes it, or files it back to sleep.
    e->file = kFileAside;
    RoutineList& list = routineLists_[kFileFrame];
    auto at = std::upper_bound(list.entries.begin(), list.entries.end(), e->id,
                               [](uint64_t id, const RoutineEntry* r) { return id < r->id; });
    list.entries.insert(at, e);
    ++list.changes;
    e->file = kFileFrame;
  }
}

void Runtime::CheckRoutinesOf(const Component* owner) {
  if (routines_.empty() || owner->routineCount_ == 0) return;
  for (auto& [id, e] : routines_)
    if (e.ownerRaw == owner && e.file != kFileCheck) {
      UnfileRoutine(e);
      e.file = kFileCheck;
      RoutineList& list = routineLists_[kFileCheck];
      auto at = std::upper_bound(list.entries.begin(), list.entries.end(), e.id,
                                 [](uint64_t i, const RoutineEntry* r) { return i < r->id; });
      list.entries.insert(at, &e);
      ++list.changes;
    }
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
  RoutineEntry& e = routines_.emplace_hint(routines_.end(), id, RoutineEntry{id, h, Handle<Component>(owner), owner})->second;
  ++owner->routineCount_;
  ResumeEntry(&e);
  return RoutineHandle{id};
}

// An entry is never finished while its routine runs (a stop then only marks it dead, and it goes
// when it suspends), so it is still in the table when the resume returns.
bool Runtime::ResumeEntry(RoutineEntry* e) {
  const uint64_t id = e->id;
  if (e->dead) {
    FinishRoutine(id);
    return false;
  }
  Routine::Handle h = e->h;
  // Running: no wait (a stop now only marks it). Its last condition goes now, as it always did.
  RoutineWait& wait = h.promise().wait;
  wait.kind = WaitKind::None;
  if (wait.predicate) wait.predicate = nullptr;
  h.resume();
  if (h.done() || e->dead) {
    FinishRoutine(id);
    return false;
  }
  // Most wait for the next frame again where they stand (the owner stays, see FileRoutine).
  if (e->file == kFileFrame && wait.kind == WaitKind::NextFrame) return true;
  FileRoutine(*e);
  return true;
}

void Runtime::FinishRoutine(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  UnfileRoutine(it->second);
  bool completed = !it->second.dead;
  uint64_t parent = it->second.parent;
  Routine::Handle h = it->second.h;
  if (Component* owner = it->second.owner.GetEvenIfDying()) --owner->routineCount_;
  routines_.erase(it);
  if (h) h.destroy();
  if (completed && parent) {
    if (RoutineEntry* p = FindRoutine(parent); p && !p->dead && p->h.promise().wait.kind == WaitKind::Child)
      ResumeEntry(p);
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
  RoutineEntry& e =
      routines_.emplace_hint(routines_.end(), id, RoutineEntry{id, h, Handle<Component>(owner), owner, parent})->second;
  ++owner->routineCount_;
  ResumeEntry(&e);
  return RoutineHandle{id};
}

bool Runtime::IsRoutineRunning(RoutineHandle h) const { return routines_.count(h.id) > 0; }

void Runtime::StopOwnedRoutines(const Component* owner) {
  if (routines_.empty()) return;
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
  if (!endOfFrame) {
    WakeDueSleepers(sleepers_[0], time);
    WakeDueSleepers(sleepers_[1], unscaledTime);
  }
  // Routines started during the pass (ids from here on) wait for the next one. The pass walks its
  // own list and the check list together, in start order; a resume or a condition may finish,
  // stop or file any routine, so after a change a list's place is found again by id.
  const uint64_t startedBefore = nextRoutine_;
  RoutineList* lists[2] = {&routineLists_[endOfFrame ? kFileEnd : kFileFrame], &routineLists_[kFileCheck]};
  size_t at[2] = {0, 0};
  uint64_t seen[2] = {lists[0]->changes, lists[1]->changes};
  uint64_t last = 0;
  for (;;) {
    RoutineEntry* next = nullptr;
    for (int l = 0; l < 2; ++l) {
      const std::vector<RoutineEntry*>& v = lists[l]->entries;
      if (v.empty()) continue;  // looked up again by its change count once it holds one
      if (seen[l] != lists[l]->changes) {
        at[l] = static_cast<size_t>(std::upper_bound(v.begin(), v.end(), last,
                                                     [](uint64_t id, const RoutineEntry* r) { return id < r->id; }) -
                                    v.begin());
        seen[l] = lists[l]->changes;
      }
      while (at[l] < v.size() && v[at[l]]->id <= last) ++at[l];
      if (at[l] < v.size() && (!next || v[at[l]]->id < next->id)) next = v[at[l]];
    }
    if (!next || next->id >= startedBefore) break;
    RoutineEntry* e = next;
    const uint64_t id = e->id;
    last = id;
    // Only one filed for a check may have lost its owner: a routine's owner going (switched off,
    // destroyed, unmade or renewed) stops its routines or files them for a check at once.
    if (e->file == kFileCheck || e->dead) {
      Component* owner = e->owner.GetEvenIfDying();
      if (e->dead || !owner || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) {
        e->dead = true;
        FinishRoutine(id);
        continue;
      }
    }
    assert(e->owner.GetEvenIfDying() && !e->owner.GetEvenIfDying()->destroyed_ &&
           e->owner.GetEvenIfDying()->gameObject().activeInHierarchy());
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
      // Woken too early (it began waiting this frame), or looked at for its owner: filed again.
      // A condition is code and may have finished it, so it is found again by id.
      if (e->file == kFileCheck || kind == WaitKind::Seconds || kind == WaitKind::SecondsRealtime)
        if (RoutineEntry* again = FindRoutine(id)) FileRoutine(*again);
      continue;
    }
    // A condition that held may have stopped its own routine.
    if (kind == WaitKind::Until || kind == WaitKind::While) e = FindRoutine(id);
    if (e) ResumeEntry(e);
  }
}

}  // namespace engine
