#include "engine/core/Object.h"

namespace engine {

ObjectTable::Id ObjectTable::Register(Object* obj) {
  if (slots_.empty()) slots_.push_back({});
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].obj = obj;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectTable::Unregister(Id id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.obj) return;
  if (s.obj->RetirementWatched()) ++watchedRetirements_;
  s.obj = nullptr;
  ++retirements_;
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
  --live_;
}

ObjectTable::Id ObjectTable::Renew(Id id, Object* obj) {
  if (id.index == 0 || id.index >= slots_.size() || slots_[id.index].generation != id.generation ||
      slots_[id.index].obj != obj) {
    Unregister(id);
    return Register(obj);
  }
  Slot& s = slots_[id.index];
  if (obj->RetirementWatched()) ++watchedRetirements_;
  ++retirements_;
  if (++s.generation == 0) s.generation = 1;
  return {id.index, s.generation};
}

}  // namespace engine
