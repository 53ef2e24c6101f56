// The base of everything that lives in a scene (objects and their components), and handles that
// can tell a live object from a destroyed or recycled one. Raw pointers are fine within a frame;
// anything kept across frames (a bolt's target, a flight's block) holds a Handle, because the
// pool hands the same memory out again and a raw pointer would then reach the new object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Slots with generations: a slot's generation moves on whenever its object dies or is renewed.
class ObjectTable {
 public:
  struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Id&) const = default;
  };
  // Inline with their common case (a freed slot handed out again, a slot of its own renewed): a
  // pooled effect takes and hands back a dozen identities.
  static Id Register(Object* obj);
  static void Unregister(Id id);
  // The same slot under its next generation: every handle taken with id stops resolving, as
  // Unregister then Register would have it (that pair hands the freed slot straight back).
  static Id Renew(Id id, Object* obj);
  // Inline: a frame resolves thousands of handles.
  static Object* Resolve(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.obj : nullptr;
  }
  // The same, but null too while the object's destroy is pending. The slot keeps its own copy of
  // that mark, so a handle is answered from the table alone: the object's memory, often out of
  // the cache, is not read until the caller uses it.
  static Object* ResolveLive(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation && !s.dying ? s.obj : nullptr;
  }
  static size_t LiveCount() { return live_; }
  // Moves on whenever a handle that resolved may stop resolving: an object unregistered or
  // renewed, or marked for destroying. A cache of what handles led to is good while it stands.
  static uint64_t Retirements() { return retirements_; }
  static void NoteRetiring() { ++retirements_; }
  // The same, counting only objects that asked to be watched (Object::WatchRetirement): a cache
  // of handles to a few kinds need look again only when one of those retires, not whenever a
  // spark or a score text goes.
  static uint64_t WatchedRetirements() { return watchedRetirements_; }
  static void NoteWatchedRetiring() { ++watchedRetirements_; }

 private:
  struct Slot {
    Object* obj = nullptr;
    uint32_t generation = 1;
    bool dying = false;  // the object's destroy is pending (Object::MarkDestroyPending)
  };
  friend class Object;
  static Id RegisterInNewSlot(Object* obj);
  static void UnregisterSlot(Slot& s, uint32_t index);
  static Id RenewElsewhere(Id id, Object* obj);
  // Constant-initialised, so objects made during static start-up find the table ready. Slot 0
  // is added by the first Register and never handed out, so index 0 always resolves to null.
  static inline std::vector<Slot> slots_;
  static inline std::vector<uint32_t> free_;
  static inline size_t live_ = 0;
  static inline uint64_t retirements_ = 0;
  static inline uint64_t watchedRetirements_ = 0;
};

class Object {
 public:
  Object() { id_ = ObjectTable::Register(this); }
  virtual ~Object() { ObjectTable::Unregister(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectTable::Id InstanceId() const { return id_; }
  // Gives the object a fresh identity: every handle taken before now stops resolving.
  void RenewIdentity() {
    id_ = ObjectTable::Renew(id_, this);
    IdentityRenewed();
  }
  bool IsDestroyPending() const { return destroyPending_; }
  // Its destroy takes effect at the end of the frame; from now on handles to it stop resolving.
  void MarkDestroyPending();
  // From now on this object's retiring (death, a new identity, a destroy marked) also moves
  // ObjectTable::WatchedRetirements on. Kept for the object's life, through new identities.
  void WatchRetirement() { watched_ = true; }
  bool RetirementWatched() const { return watched_; }

 protected:
  friend class Runtime;
  friend class GameObject;
  virtual void IdentityRenewed() {}

 private:
  friend class ObjectTable;
  bool destroyPending_ = false;
  ObjectTable::Id id_;
  bool watched_ = false;
};

inline void Object::MarkDestroyPending() {
  destroyPending_ = true;
  if (id_.index < ObjectTable::slots_.size()) {
    ObjectTable::Slot& s = ObjectTable::slots_[id_.index];
    if (s.obj == this) s.dying = true;
  }
}

inline ObjectTable::Id ObjectTable::Register(Object* obj) {
  if (free_.empty()) return RegisterInNewSlot(obj);
  const uint32_t index = free_.back();
  free_.pop_back();
  slots_[index].obj = obj;
  slots_[index].dying = obj->destroyPending_;
  ++live_;
  return {index, slots_[index].generation};
}

inline void ObjectTable::Unregister(Id id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.obj) return;
  UnregisterSlot(s, id.index);
}

inline ObjectTable::Id ObjectTable::Renew(Id id, Object* obj) {
  if (id.index == 0 || id.index >= slots_.size()) return RenewElsewhere(id, obj);
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || s.obj != obj) return RenewElsewhere(id, obj);
  if (obj->RetirementWatched()) ++watchedRetirements_;
  ++retirements_;
  if (++s.generation == 0) s.generation = 1;
  return {id.index, s.generation};
}

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* obj) {  // NOLINT: implicit on purpose, handles are taken wherever a pointer is stored
    if (obj) id_ = static_cast<const Object*>(obj)->InstanceId();
  }
  T* Get() const {
    if (id_.generation == 0) return nullptr;
    return static_cast<T*>(ObjectTable::ResolveLive(id_));
  }
  // Resolves even while a destroy is pending this frame (the object still exists until then).
  T* GetEvenIfDying() const { return id_.generation == 0 ? nullptr : static_cast<T*>(ObjectTable::Resolve(id_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() { id_ = {}; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool Refers(const T* obj) const { return obj && id_ == static_cast<const Object*>(obj)->InstanceId(); }
  // The identity the handle was taken with (zero generation: none).
  ObjectTable::Id Id() const { return id_; }

 private:
  ObjectTable::Id id_{};
};

}  // namespace engine
