// The runtime: owns the loaded scenes and every live component, and runs one frame in a fixed,
// documented order:
//   1. input (queued pointer and key events are applied and dispatched)
//   2. Start of components that have not started
//   3. fixed steps (one per 1/60 s of game time)
//   4. Update
//   5. routines (next frame, seconds, conditions)
//   6. animators (states, events, hooks)         - systems registered for FramePhase::Animators
//   7. tweens                                    - FramePhase::Tweens
//   8. LateUpdate
//   9. end-of-frame routines, then deferred destroys and scene loads
//  10. draw                                      - FramePhase::Draw
// Headless runs call Step() with the fixed 1/60 s; the window calls Step(dt) with real time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

enum class FramePhase { Input, Animators, Tweens, Draw, AfterFrame };

class Runtime {
 public:
  static Runtime& Get() { return instance_ ? *instance_ : Create(); }
  // Destroys every scene and object and starts afresh (tests call it between cases).
  static void Reset();

  void Step();
  void Step(float dt);
  uint64_t frameCount() const { return frame_; }

  // A component whose fixed steps would do nothing for a while (a piece at rest) leaves them until
  // WakeFixedSteps. It comes back in its place in the registry order, so the others' steps run in
  // the order they always did, and one woken by a component stepped before it in the same pass
  // is stepped in that pass, as it would have been had it never left.
  void SleepFixedSteps(Component* c);
  void WakeFixedSteps(Component* c);

  int AddSystem(FramePhase phase, std::function<void()> fn);
  void RemoveSystem(int id);
  // Called whenever Reset runs, so that engine modules clear their own state too.
  static int AddResetHook(std::function<void()> fn);

  // Live components of a type on active objects, in the order they were made. The components of
  // each asked-for type are remembered until a component is made or unmade, so that a search
  // for something the scene lacks (a manager of another scene) does not cast every component of
  // the scene again on each call.
  template <class T> T* FindObjectOfType() const {
    TypeList& list = ListOf<T>();
    if (list.epoch == registryEpoch_) {
      for (const TypedComponent& e : list.entries)
        if (!e.component->destroyed_ && e.component->gameObject_->activeInHierarchy()) return static_cast<T*>(e.typed);
      return nullptr;
    }
    // Stops at the first match, as most managers are made early; a search that reaches the end
    // has seen every component and leaves the complete list behind.
    list.entries.clear();
    for (Component* c : components_)
      if (c)
        if (T* t = ComponentCast<T>::InScan(c)) {
          if (!c->destroyed_ && c->gameObject_->activeInHierarchy()) return t;
          list.entries.push_back({c, t});
        }
    list.epoch = registryEpoch_;
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const TypedComponent& e : ComponentsOfType<T>())
      if (!e.component->destroyed_ && e.component->gameObject_->activeInHierarchy())
        out.push_back(static_cast<T*>(e.typed));
    return out;
  }
  GameObject* FindObject(const std::string& name) const;
  // All objects of the loaded scenes, depth first, for dumps.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false) const;

  // Wakes objects made while building a template or a scene all at once, after building.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();

  // Time
  float deltaTime = Time_kStep();
  float unscaledDeltaTime = Time_kStep();
  float fixedDeltaTime = Time_kStep();
  float timeScale = 1.f;
  double time = 0;
  double unscaledTime = 0;

  // Routines
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle h);
  // Inline: an object switched off asks for each of its components, and most own none.
  void StopRoutinesOf(const Component* owner) {
    if (owner->routineCount_ > 0) StopOwnedRoutines(owner);
  }
  size_t RoutineCount() const { return routines_.size(); }
  bool IsRoutineRunning(RoutineHandle h) const;
  Component* RoutineOwner(uint64_t id);
  RoutineHandle StartChildRoutine(Component* owner, Routine routine, uint64_t parent);

  // Scenes
  Scene* activeScene() const { return active_; }
  Scene* persistentScene() const { return persistent_.get(); }
  std::vector<Scene*> loadedScenes() const;
  bool RequestLoad(const std::string& name);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name);

  size_t componentCount() const { return liveComponents_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  static constexpr float Time_kStep() { return 1.0f / 60.0f; }
  static Runtime& Create();
  Runtime();
  ~Runtime();

  struct TypedComponent {
    Component* component;
    void* typed;  // the same object as a T*, which need not share the Component's address
  };
  struct TypeList {
    uint64_t epoch = 0;  // the registry's epoch it was gathered in
    std::vector<TypedComponent> entries;
  };
  // The epoch counts across runtimes, so a reset never reuses a list.
  template <class T> static TypeList& ListOf() {
    static TypeList list;
    return list;
  }
  // Every registered component of type T (whether active or not); the list is gathered again
  // when the registry changed.
  template <class T> const std::vector<TypedComponent>& ComponentsOfType() const {
    TypeList& list = ListOf<T>();
    if (list.epoch != registryEpoch_) {
      list.entries.clear();
      for (Component* c : components_)
        if (c)
          if (T* t = ComponentCast<T>::InScan(c)) list.entries.push_back({c, t});
      list.epoch = registryEpoch_;
    }
    return list.entries;
  }

  // Where a routine waits to be looked at. A pass visits, in start order, only the routines that
  // could do something in it: those filed for that pass, and those whose owner may be gone. The
  // others could only be skipped there: one waiting for seconds sleeps in a queue by due time
  // until it is due, one waiting for a routine it started is resumed by that routine's end.
  enum RoutineFile : uint8_t { kFileFrame, kFileEnd, kFileCheck, kFileSleep, kFileAside };
  struct RoutineEntry {
    uint64_t id;
    Routine::Handle h;
    Handle<Component> owner;
    const Component* ownerRaw;
    uint64_t parent = 0;  // a routine waiting for this one
    bool dead = false;
    RoutineFile file = kFileAside;
    uint32_t sleep = 0;  // counts its sleeps, so a queue entry of an earlier one is known stale
  };
  // The routines filed for a pass, by start order (ids rise); changes count so that a pass walking
  // the list knows when to find its place again.
  struct RoutineList {
    std::vector<RoutineEntry*> entries;
    uint64_t changes = 0;
  };
  struct Sleeper {
    double until;
    uint64_t id;
    uint32_t sleep;
    bool operator>(const Sleeper& o) const { return until > o.until; }
  };

  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void Activate(GameObject& obj);  // Awake / OnEnable along the subtree
  void QueueWake(GameObject* obj);
  void CallAwakeEnable(GameObject& obj);
  void DisableSubtree(GameObject& obj);
  void MarkDestroy(GameObject* obj);
  static bool MarkGoing(GameObject& g);  // the subtree marked; true when a part of it is watched
  void MarkDestroy(Component* c);
  void DestroyNow(GameObject* obj);
  void RunDestroyCallbacks(GameObject& obj);
  // A component's ending, whichever way it goes: its routines stop, it is switched off, leaves
  // the per-frame lists and hears OnDestroy if it woke.
  void EndComponent(Component* c);
  void ProcessDestroys();
  void ProcessSceneLoads();
  void ActivateScene(const std::string& name);
  void UnloadScene(Scene& s);
  void RunRoutines(bool endOfFrame);
  bool ResumeEntry(RoutineEntry* e);
  void FinishRoutine(uint64_t id);
  RoutineEntry* FindRoutine(uint64_t id);
  void FileRoutine(RoutineEntry& e);
  void StopOwnedRoutines(const Component* owner);
  void UnfileRoutine(RoutineEntry& e);
  void WakeDueSleepers(std::vector<Sleeper>& queue, double now);
  // The owner's routines are looked at by the next pass of either kind (it is going away).
  void CheckRoutinesOf(const Component* owner);
  void RunSystems(FramePhase phase);
  void DropRemovedSystems();
  void CompactComponents();
  void StartPending();
  enum TickList { kFixedList, kUpdateList, kLateList, kTickLists };
  // A component stands in the per-frame lists it belongs to only while it could be called there
  // (started, its object active, and for the fixed list awake): pooled copies waiting unstarted
  // or switched off are not stepped over every frame. It steps back in at its place by registry
  // order, so the calls keep the order they would have had.
  void StepIn(Component* c, int list);
  void StepOut(Component* c, int list);
  void StepInAll(Component* c);
  void StepOutAll(Component* c);
  void RefreshTicking();
  void ForEachTicking(TickList list);
  // Its place in the list (by registry order, over null slots), or -1.
  int FindTicking(int list, const Component* c) const;
  size_t TickingLowerBound(int list, int registryIndex) const;

  static inline Runtime* instance_ = nullptr;
  static inline uint64_t registryEpoch_ = 1;  // moves on whenever a component is made or unmade
  uint64_t frame_ = 0;
  double fixedAccumulator_ = 0;
  std::vector<Component*> components_;
  size_t liveComponents_ = 0;
  // Unmade components leave null slots; the registry is closed up once they are many, as a pass
  // over it every frame something died would cost more than stepping over them.
  size_t nullSlots_ = 0;
  std::vector<Component*> unstarted_;  // made and not started yet, in registry order
  size_t unstartedGaps_ = 0;           // its null slots (started or unmade since it was closed up)
  // Places in unstarted_ of the components that may have become able to start (made, woken,
  // enabled, or their object switched on): only those are looked at, as pooled objects wait
  // unstarted for long and a frame without such a change has nothing new to start.
  std::vector<int> startCandidates_;
  // One pass's candidates, those a Start added, and what waits for the next frame.
  std::vector<int> startPass_, startAdded_, startLater_;
  void MayStart(const Component* c) {
    if (c->unstartedIndex_ >= 0) startCandidates_.push_back(c->unstartedIndex_);
  }
  // Per phase, those that want per-frame calls and define that phase's call, in registry order,
  // each beside its call. An entry stands only while its component can be called (StepIn), so
  // the frame loop calls every entry it meets without looking into the component first.
  struct Tick {
    Component* component;
    Component::TickCall call;
  };
  std::vector<Tick> ticking_[kTickLists];
  bool tickingDirty_ = true;
  bool tickingGaps_[kTickLists] = {};  // a list holds null slots, or places not numbered yet
  uint64_t tickingEpoch_ = 1;  // moves on whenever a list is closed up or has one put in
  struct TickPass {
    bool on = false;
    size_t at = 0;   // the entry being called
    size_t end = 0;  // entries from here on came after the pass began
  };
  TickPass pass_[kTickLists];
  size_t askedUpTo_ = 0;  // components_ before this index have been asked WantsUpdate
  int constructionDepth_ = 0;
  std::vector<Handle<GameObject>> wakeQueue_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;

  std::map<uint64_t, RoutineEntry> routines_;  // ordered by start
  RoutineList routineLists_[3];                 // by file: frame pass, end-of-frame pass, both
  std::vector<Sleeper> sleepers_[2];            // heaps, soonest first: game time, real time
  uint64_t nextRoutine_ = 1;

  // Each system stays where it was made, so one that removes itself (or adds one) while it runs
  // runs on safely; a removed one is dropped once no phase is running.
  struct System { int id; FramePhase phase; std::function<void()> fn; };
  std::vector<std::unique_ptr<System>> systems_;
  static constexpr int kPhases = static_cast<int>(FramePhase::AfterFrame) + 1;
  std::vector<System*> phaseSystems_[kPhases];  // each phase's, in the order made
  int nextSystem_ = 1;
  int systemsRunning_ = 0;
  bool systemsRemoved_ = false;

  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  std::vector<std::unique_ptr<Scene>> unloading_;
};

}  // namespace engine
