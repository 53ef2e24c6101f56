#include "engine/core/Runtime.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/core/DateTime.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<std::pair<int, std::function<void()>>>& ResetHooks() {
  static std::vector<std::pair<int, std::function<void()>>> hooks;
  return hooks;
}

}  // namespace

Runtime& Runtime::Create() {
  instance_ = new Runtime();
  return *instance_;
}

void Runtime::Reset() {
  if (instance_) {
    delete instance_;
    instance_ = nullptr;
  }
  Input::ResetState();
  for (auto& [id, fn] : ResetHooks()) fn();
}

int Runtime::AddResetHook(std::function<void()> fn) {
  static int next = 1;
  ResetHooks().emplace_back(next, std::move(fn));
  return next++;
}

Runtime::Runtime() {
  ++registryEpoch_;
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  persistent_->handle_ = nextSceneHandle_++;
}

Runtime::~Runtime() {
  for (auto& s : scenes_) UnloadScene(*s);
  UnloadScene(*persistent_);
  for (auto& [id, e] : routines_)
    if (e.h) e.h.destroy();
  routines_.clear();
  scenes_.clear();
  persistent_.reset();
}

// ---------------------------------------------------------------- frame

void Runtime::Step() { Step(fixedDeltaTime); }

void Runtime::Step(float dt) {
  ++frame_;
  unscaledDeltaTime = dt;
  deltaTime = dt * timeScale;
  time += static_cast<double>(deltaTime);
  unscaledTime += static_cast<double>(dt);
  Clock::Advance(static_cast<double>(dt));

  Input::BeginFrame();
  RunSystems(FramePhase::Input);

  StartPending();

  fixedAccumulator_ += static_cast<double>(deltaTime);
  while (fixedAccumulator_ + 1e-7 >= static_cast<double>(fixedDeltaTime)) {
    fixedAccumulator_ -= static_cast<double>(fixedDeltaTime);
    ForEachTicking(kFixedList);
  }

  ForEachTicking(kUpdateList);

  RunRoutines(false);
  RunSystems(FramePhase::Animators);
  RunSystems(FramePhase::Tweens);

  ForEachTicking(kLateList);

  RunRoutines(true);
  ProcessDestroys();
  ProcessSceneLoads();
  if (nullSlots_ > 256 && nullSlots_ * 4 > components_.size()) CompactComponents();
  RunSystems(FramePhase::Draw);
  RunSystems(FramePhase::AfterFrame);
}

int Runtime::AddSystem(FramePhase phase, std::function<void()> fn) {
  systems_.push_back(std::make_unique<System>(System{nextSystem_, phase, std::move(fn)}));
  phaseSystems_[static_cast<int>(phase)].push_back(systems_.back().get());
  return nextSystem_++;
}

void Runtime::DropRemovedSystems() {
  for (std::vector<System*>& list : phaseSystems_) std::erase_if(list, [](const System* s) { return s->id == 0; });
  std::erase_if(systems_, [](const std::unique_ptr<System>& s) { return s->id == 0; });
}

void Runtime::RemoveSystem(int id) {
  if (id <= 0) return;
  for (auto& s : systems_)
    if (s->id == id) s->id = 0;
  if (systemsRunning_ > 0) {
    systemsRemoved_ = true;
    return;
  }
  DropRemovedSystems();
}

void Runtime::RunSystems(FramePhase phase) {
  ++systemsRunning_;
  // One added by a system of this phase runs in this pass, as it is met.
  const std::vector<System*>& list = phaseSystems_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i)
    if (System& s = *list[i]; s.id != 0) s.fn();
  if (--systemsRunning_ == 0 && systemsRemoved_) {
    DropRemovedSystems();
    systemsRemoved_ = false;
  }
}

// ---------------------------------------------------------------- components

void Runtime::RegisterComponent(Component* c) {
  c->registryIndex_ = static_cast<int>(components_.size());
  components_.push_back(c);
  ++liveComponents_;
  // Not a start candidate yet: it becomes one when it wakes (only an awoken component starts).
  c->unstartedIndex_ = static_cast<int>(unstarted_.size());
  unstarted_.push_back(c);
  tickingDirty_ = true;
  ++registryEpoch_;
}

void Runtime::UnregisterComponent(Component* c) {
  if (c->routineCount_ > 0) CheckRoutinesOf(c);
  auto idx = static_cast<size_t>(c->registryIndex_);
  if (idx < components_.size() && components_[idx] == c) {
    components_[idx] = nullptr;
    ++nullSlots_;
    --liveComponents_;
  }
  // Only the lists it stands in are looked in.
  StepOutAll(c);
  for (int list = 0; list < kTickLists; ++list) c->tickingIndex_[list] = -1;
  c->listed_ = 0;
  c->fixedAsleep_ = false;
  c->registryIndex_ = -1;
  const auto wait = static_cast<size_t>(c->unstartedIndex_);
  if (wait < unstarted_.size() && unstarted_[wait] == c) {
    unstarted_[wait] = nullptr;
    ++unstartedGaps_;
  }
  c->unstartedIndex_ = -1;
  tickingDirty_ = true;
  ++registryEpoch_;
}

namespace {

// Places in a list of n, in order; a place seen twice may stay twice. Many at once (a board or a
// pool made in one go, woken object by object) are ordered by marking them on a bit per place,
// which costs a pass over n / 64 words instead of a sort's compares.
void SortPlaces(std::vector<int>& places, size_t n) {
  if (places.size() < 64 || places.size() * 8 < n / 64) {
    std::sort(places.begin(), places.end());
    return;
  }
  std::vector<uint64_t> marks((n + 63) / 64 + 1);
  std::vector<int> beyond;  // not a place in the list
  for (int p : places) {
    if (p < 0 || static_cast<size_t>(p) >= n) beyond.push_back(p);
    else marks[static_cast<size_t>(p) / 64] |= uint64_t{1} << (p % 64);
  }
  std::sort(beyond.begin(), beyond.end());
  places.clear();
  for (size_t w = 0; w < marks.size(); ++w)
    for (uint64_t m = marks[w]; m; m &= m - 1)
      places.push_back(static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(m))));
  places.insert(places.end(), beyond.begin(), beyond.end());
}

}  // namespace

// Only components not yet started that may have become able to are looked at, in the order they
// were made (the order of the registry); one that cannot start yet (asleep, disabled, inactive)
// is looked at again when that changes. A Start may make another able to start: one made later
// than the started one starts in the same pass, an earlier one (or one made by the Start) in the
// next frame.
void Runtime::StartPending() {
  if (startCandidates_.empty()) return;
  const int n = static_cast<int>(unstarted_.size());
  // The candidates known at the pass's start, in place order; those a Start adds after its own
  // place join a heap (smallest first), and the pass takes the smaller of the two each time.
  std::vector<int>& sorted = startPass_;
  std::vector<int>& later = startLater_;
  std::vector<int>& added = startAdded_;
  sorted.swap(startCandidates_);
  startCandidates_.clear();
  later.clear();
  added.clear();
  if (!std::is_sorted(sorted.begin(), sorted.end())) SortPlaces(sorted, unstarted_.size());
  size_t next = 0;
  int last = -1;
  for (;;) {
    while (next < sorted.size() && (sorted[next] <= last || sorted[next] >= n)) {
      if (sorted[next] >= n) later.push_back(sorted[next]);  // not a place in this list
      ++next;
    }
    while (!added.empty() && added.front() <= last) {
      std::pop_heap(added.begin(), added.end(), std::greater<>());
      added.pop_back();
    }
    int i;
    if (next < sorted.size() && (added.empty() || sorted[next] < added.front())) {
      i = sorted[next++];
    } else if (!added.empty()) {
      i = added.front();
      std::pop_heap(added.begin(), added.end(), std::greater<>());
      added.pop_back();
    } else {
      break;
    }
    last = i;
    Component* c = unstarted_[static_cast<size_t>(i)];
    if (!c || c->started_) continue;
    if (c->awoken_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy()) {
      c->started_ = true;
      c->unstartedIndex_ = -1;
      unstarted_[static_cast<size_t>(i)] = nullptr;
      ++unstartedGaps_;
      // One not asked yet (made since the last pass) is put in when the lists are next refreshed.
      if (static_cast<size_t>(c->registryIndex_) < askedUpTo_) StepInAll(c);
      c->Start();
      for (int j : startCandidates_) {
        if (j > i && j < n) {
          added.push_back(j);
          std::push_heap(added.begin(), added.end(), std::greater<>());
        } else {
          later.push_back(j);
        }
      }
      startCandidates_.clear();
    }
  }
  // Closes the gaps once they are many; what waits for the next frame is found again by component.
  if (unstartedGaps_ > 64 && unstartedGaps_ * 2 > unstarted_.size()) {
    std::vector<Component*> waiting;
    waiting.reserve(later.size());
    for (int i : later)
      if (Component* c = unstarted_[static_cast<size_t>(i)]) waiting.push_back(c);
    size_t kept = 0;
    for (size_t i = 0; i < unstarted_.size(); ++i)
      if (Component* c = unstarted_[i]) {
        c->unstartedIndex_ = static_cast<int>(kept);
        unstarted_[kept++] = c;
      }
    unstarted_.resize(kept);
    unstartedGaps_ = 0;
    for (Component* c : waiting) MayStart(c);
    return;
  }
  startCandidates_.swap(later);
}

// The per-frame calls go only to components that want them (WantsUpdate, asked once, in the first
// pass after the component was made) and whose class defines the call, in registry order; a
// component made during a pass is not started yet, and one unmade during it drops out of the
// list at once. Only those that could be called stand in the lists (StepIn).
void Runtime::RefreshTicking() {
  ++tickingEpoch_;
  for (int list = 0; list < kTickLists; ++list) {
    // A list without gaps or places moved is already closed up and numbered.
    if (!tickingGaps_[list]) continue;
    tickingGaps_[list] = false;
    std::vector<Tick>& ticking = ticking_[list];
    size_t kept = 0;
    for (const Tick& t : ticking)
      if (t.component) {
        t.component->tickingIndex_[list] = static_cast<int>(kept);
        ticking[kept++] = t;
      }
    ticking.resize(kept);
  }
  // Components made since the last pass sit at the end of the registry, after every one listed.
  for (size_t i = askedUpTo_; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->WantsUpdate()) {
      const bool callable = c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy();
      for (int list = 0; list < kTickLists; ++list)
        if (c->tickPhases_ & (1 << list)) {
          c->listed_ |= static_cast<uint8_t>(1 << list);
          if (!callable) continue;
          c->present_ |= static_cast<uint8_t>(1 << list);
          c->tickingIndex_[list] = static_cast<int>(ticking_[list].size());
          ticking_[list].push_back({c, c->tickCalls_[list]});
        }
    }
  askedUpTo_ = components_.size();
  tickingDirty_ = false;
}

void Runtime::ForEachTicking(TickList list) {
  if (tickingDirty_) RefreshTicking();
  const std::vector<Tick>& ticking = ticking_[list];
  TickPass& pass = pass_[list];
  pass.on = true;
  pass.end = ticking.size();
  // The list only grows during a pass (a slot left is emptied, not removed), and every entry put
  // in moves the end on: the end never passes the list's size.
  for (pass.at = 0; pass.at < pass.end; ++pass.at) {
    const Tick& t = ticking[pass.at];
    if (!t.component) continue;
    assert(t.component->started_ && t.component->enabled_ && !t.component->destroyed_ &&
           t.component->gameObject_->activeInHierarchy());
    t.call(*t.component);
  }
  pass.on = false;
}

size_t Runtime::TickingLowerBound(int list, int registryIndex) const {
  const std::vector<Tick>& v = ticking_[list];
  size_t lo = 0, hi = v.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    size_t m = mid;
    while (m < hi && !v[m].component) ++m;
    if (m == hi) hi = mid;
    else if (v[m].component->registryIndex_ < registryIndex) lo = m + 1;
    else hi = mid;
  }
  return lo;
}

int Runtime::FindTicking(int list, const Component* c) const {
  const std::vector<Tick>& v = ticking_[list];
  const int hint = c->tickingIndex_[list];
  if (hint >= 0 && static_cast<size_t>(hint) < v.size() && v[static_cast<size_t>(hint)].component == c) return hint;
  if (c->registryIndex_ < 0) return -1;
  size_t at = TickingLowerBound(list, c->registryIndex_);
  while (at < v.size() && !v[at].component) ++at;
  return at < v.size() && v[at].component == c ? static_cast<int>(at) : -1;
}

void Runtime::StepOut(Component* c, int list) {
  const uint8_t bit = static_cast<uint8_t>(1 << list);
  if (!(c->present_ & bit)) return;
  c->present_ &= static_cast<uint8_t>(~bit);
  const int at = FindTicking(list, c);
  if (at < 0) return;
  ticking_[list][static_cast<size_t>(at)] = {};
  tickingGaps_[list] = true;
  c->tickingIndex_[list] = at;
  c->leftEpoch_[list] = tickingEpoch_;
}

void Runtime::StepIn(Component* c, int list) {
  const uint8_t bit = static_cast<uint8_t>(1 << list);
  if ((c->present_ & bit) || !(c->listed_ & bit)) return;
  c->present_ |= bit;
  std::vector<Tick>& v = ticking_[list];
  const Tick entry{c, c->tickCalls_[list]};
  // Its own slot, while nothing has moved the list since it left.
  const int home = c->tickingIndex_[list];
  if (c->leftEpoch_[list] == tickingEpoch_ && home >= 0 && static_cast<size_t>(home) < v.size() &&
      !v[static_cast<size_t>(home)].component) {
    v[static_cast<size_t>(home)] = entry;
    return;
  }
  const size_t at = TickingLowerBound(list, c->registryIndex_);
  c->tickingIndex_[list] = static_cast<int>(at);
  if (at == v.size()) {
    v.push_back(entry);  // nothing moves
  } else {
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), entry);
    tickingGaps_[list] = true;  // the places after it are numbered again before the next pass
    ++tickingEpoch_;
    tickingDirty_ = true;
  }
  TickPass& pass = pass_[list];
  if (pass.on) {
    if (at <= pass.at) ++pass.at;
    ++pass.end;
  }
}

void Runtime::StepInAll(Component* c) {
  uint8_t lists = c->listed_ & static_cast<uint8_t>(~c->present_);
  if (c->fixedAsleep_) lists &= static_cast<uint8_t>(~(1 << kFixedList));
  if (!lists || !c->started_ || !c->enabled_ || c->destroyed_ || c->registryIndex_ < 0 ||
      !c->gameObject_->activeInHierarchy())
    return;
  for (int list = 0; list < kTickLists; ++list)
    if (lists & (1 << list)) StepIn(c, list);
}

void Runtime::StepOutAll(Component* c) {
  for (int list = 0; c->present_ && list < kTickLists; ++list) StepOut(c, list);
}

void Runtime::SleepFixedSteps(Component* c) {
  // One not listed (yet) has no steps to leave.
  if (!c || c->fixedAsleep_ || !(c->listed_ & (1 << kFixedList))) return;
  StepOut(c, kFixedList);
  c->fixedAsleep_ = true;
}

void Runtime::WakeFixedSteps(Component* c) {
  if (!c || !c->fixedAsleep_) return;
  c->fixedAsleep_ = false;
  if (c->registryIndex_ < 0 || c->destroyed_) return;
  // Not started yet, or switched off: it steps in when that changes.
  if (c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy()) StepIn(c, kFixedList);
}

void Runtime::CompactComponents() {
  size_t w = 0;
  size_t asked = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    if (r == askedUpTo_) asked = w;
    if (Component* c = components_[r]) {
      c->registryIndex_ = static_cast<int>(w);
      components_[w++] = c;
    }
  }
  askedUpTo_ = askedUpTo_ >= components_.size() ? w : asked;
  components_.resize(w);
  nullSlots_ = 0;
}

void Runtime::QueueWake(GameObject* obj) {
  if (!wakeQueue_.empty() && wakeQueue_.back().Refers(obj)) return;
  wakeQueue_.push_back(Handle<GameObject>(obj));
}

void Runtime::EndConstruction() {
  if (constructionDepth_ <= 0 || --constructionDepth_ > 0) return;
  std::vector<Handle<GameObject>> queue;
  queue.swap(wakeQueue_);
  for (auto& h : queue) {
    GameObject* g = h.GetEvenIfDying();
    if (!g || !g->activeInHierarchy()) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        MayStart(c);
        c->Awake();
      }
      if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && g->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    }
  }
  // Its storage serves the next construction: a pooled copy is made every few frames.
  if (wakeQueue_.empty() && wakeQueue_.capacity() < queue.capacity()) {
    queue.clear();
    wakeQueue_.swap(queue);
  }
}

void Runtime::CallAwakeEnable(GameObject& g) {
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      MayStart(c);
      c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && g.activeInHierarchy()) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

GameObject* Runtime::FindObject(const std::string& name) const {
  GameObject* found = nullptr;
  std::function<bool(GameObject&)> walk = [&](GameObject& g) {
    if (!g.activeInHierarchy() || g.IsDestroyPending()) return false;
    if (g.name() == name) {
      found = &g;
      return true;
    }
    for (auto& ch : g.children_)
      if (walk(*ch)) return true;
    return false;
  };
  for (auto& s : scenes_)
    for (auto& r : s->roots_)
      if (walk(*r)) return found;
  for (auto& r : persistent_->roots_)
    if (walk(*r)) return found;
  return nullptr;
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    if ((!includeInactive && !g.activeInHierarchy()) || g.IsDestroyPending()) return;
    fn(g);
    for (size_t i = 0; i < g.children_.size(); ++i) walk(*g.children_[i]);
  };
  for (auto& s : scenes_)
    for (size_t i = 0; i < s->roots_.size(); ++i) walk(*s->roots_[i]);
  for (size_t i = 0; i < persistent_->roots_.size(); ++i) walk(*persistent_->roots_[i]);
}

// ---------------------------------------------------------------- destroy

bool Runtime::MarkGoing(GameObject& g) {
  g.MarkDestroyPending();
  bool watched = g.RetirementWatched();
  for (const auto& c : g.components_) {
    c->MarkDestroyPending();
    watched = watched || c->RetirementWatched();
  }
  for (const auto& ch : g.children_) watched = MarkGoing(*ch) || watched;
  return watched;
}

void Runtime::MarkDestroy(GameObject* obj) {
  if (obj->destroyPending_) return;
  ObjectTable::NoteRetiring();
  if (MarkGoing(*obj)) ObjectTable::NoteWatchedRetiring();
  destroyQueue_.push_back(Handle<GameObject>(obj));
}

void Runtime::MarkDestroy(Component* c) {
  if (c->destroyPending_) return;
  ObjectTable::NoteRetiring();
  if (c->RetirementWatched()) ObjectTable::NoteWatchedRetiring();
  c->MarkDestroyPending();
  componentDestroyQueue_.push_back(Handle<Component>(c));
}

void Runtime::EndComponent(Component* c) {
  StopRoutinesOf(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  c->destroyed_ = true;
  StepOutAll(c);
  if (c->awoken_) c->OnDestroy();
}

void Runtime::RunDestroyCallbacks(GameObject& g) {
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (!c->destroyed_) EndComponent(c);
  }
  for (size_t i = 0; i < g.children_.size(); ++i) RunDestroyCallbacks(*g.children_[i]);
}

void Runtime::DestroyNow(GameObject* obj) {
  RunDestroyCallbacks(*obj);
  auto owned = obj->DetachFromOwner();
  owned.reset();
}

void Runtime::ProcessDestroys() {
  for (int pass = 0; pass < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++pass) {
    std::vector<Handle<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& h : comps) {
      Component* c = h.GetEvenIfDying();
      if (!c) continue;
      GameObject& g = c->gameObject();
      if (!c->destroyed_) EndComponent(c);
      auto& list = g.components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          g.ForgetLookUps();
          list.erase(it);
          break;
        }
    }
    std::vector<Handle<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& h : objs)
      if (GameObject* g = h.GetEvenIfDying()) DestroyNow(g);
  }
}

}  // namespace engine
