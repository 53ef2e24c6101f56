// A behaviour attached to a scene object. The runtime calls its lifecycle in a fixed order:
// Awake once when its object is first active, OnEnable/OnDisable as it is switched, Start before
// its first frame, then FixedUpdate, Update and LateUpdate every frame, and OnDestroy at the end
// of the frame it was destroyed in. Animation events and messages arrive through OnMessage;
// pointer presses on the object's collider through the OnMouse* calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

using MessageArg = std::variant<std::monostate, int, float, std::string>;

// What a copy of an object tree was made from: each part of the source tree (object or
// component) and its counterpart in the copy.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  // The copy's counterpart of a part of the source tree; anything outside that tree as it is.
  virtual Object* CopyOf(const Object* source) const = 0;
  template <class T> T* Of(T* source) const {
    return source ? static_cast<T*>(CopyOf(static_cast<const Object*>(source))) : nullptr;
  }
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Routines run in the routine phase of the frame; they stop when this component is destroyed
  // or its object is switched inactive, as the platform's do.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  template <class T> T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Named messages (animation events, SendMessage). Answer true when the name was handled.
  virtual bool OnMessage(std::string_view name, const MessageArg& arg) {
    (void)name;
    (void)arg;
    return false;
  }
  // Pointer on this object's collider, through the main camera.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // Called when the runtime's "update" set changes: components that do nothing per frame can opt
  // out to keep large scenes cheap.
  virtual bool WantsUpdate() const { return true; }

  // A copy of this component as its template built it, for a pooled copy of its object: the
  // class copies its own members (its copy constructor), so a copy runs no template code and
  // looks nothing up by name. Null when the class has none; its templates are then built each
  // time. A class that keeps references to parts of its own object tree moves them over in
  // Relink, called once the whole copy stands and before it wakes.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  virtual void Relink(const CloneMap& map) { (void)map; }

  // The per-frame calls a class defines a body for; the frame loop visits a component only in
  // those phases, as the others would do nothing.
  enum TickPhase : uint8_t { kFixedTick = 1, kUpdateTick = 2, kLateTick = 4, kAllTicks = 7 };
  template <class T> static constexpr uint8_t TickPhasesOf() {
    using Empty = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Empty> ? 0 : kFixedTick) |
           (std::is_same_v<decltype(&T::Update), Empty> ? 0 : kUpdateTick) |
           (std::is_same_v<decltype(&T::LateUpdate), Empty> ? 0 : kLateTick);
  }
  // The class's own per-frame calls (fixed, update, late), made without a virtual look-up: the
  // frame loop reads the call beside the component in its list, so the call's target is known
  // before the component's memory arrives. Only for a component made exactly as a T.
  using TickCall = void (*)(Component&);
  template <class T> static const TickCall* TickCallsOf() {
    static constexpr TickCall calls[3] = {
        [](Component& c) { static_cast<T&>(c).T::FixedUpdate(); },
        [](Component& c) { static_cast<T&>(c).T::Update(); },
        [](Component& c) { static_cast<T&>(c).T::LateUpdate(); },
    };
    return calls;
  }

 protected:
  // Its routines lose their owner with the old identity; the runtime ends them at its next pass.
  void IdentityRenewed() override;
  // For Clone: a component not yet on any object, with the source's switch and per-frame calls.
  // Its identity and its places in the runtime are its own.
  Component(const Component& other)
      : Object(), enabled_(other.enabled_), tickPhases_(other.tickPhases_), tickCalls_(other.tickCalls_) {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class ObjectCloner;
  // What a switch, a wake, a start or a destroy looks at comes first, on the object's first
  // cache line with its table of virtual calls (three flags fill the identity's spare bytes);
  // the list places after.
  bool enabled_ = true;
  bool destroyed_ = false;
  bool awoken_ = false;
  GameObject* gameObject_ = nullptr;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and no OnDisable since
  uint8_t tickPhases_ = kAllTicks;
  uint8_t listed_ = 0;   // the per-frame lists it belongs to (bits as tickPhases_)
  uint8_t present_ = 0;  // those it stands in now: only while started, enabled, on an active object
  // Out of the fixed steps (Runtime::SleepFixedSteps).
  bool fixedAsleep_ = false;
  int unstartedIndex_ = -1;
  // Routines it owns that are still in the runtime's table (counted while it lives), so that an
  // owner without any is not looked for among all of them when it goes.
  uint32_t routineCount_ = 0;
  int registryIndex_ = -1;
  int tickingIndex_[3] = {-1, -1, -1};  // per phase: fixed, update, late
  // Virtual calls until AddComponent gives the class's own.
  static const TickCall* VirtualTickCalls();
  const TickCall* tickCalls_ = VirtualTickCalls();
  // Per list, the runtime's ticking epoch when it stepped out: its place there is kept while the
  // list has the shape it had then.
  uint64_t leftEpoch_[3] = {};
};

inline const Component::TickCall* Component::VirtualTickCalls() {
  static constexpr TickCall calls[3] = {
      [](Component& c) { c.FixedUpdate(); },
      [](Component& c) { c.Update(); },
      [](Component& c) { c.LateUpdate(); },
  };
  return calls;
}

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

inline engine::Transform& engine::Component::transform() const { return gameObject_->transform(); }
