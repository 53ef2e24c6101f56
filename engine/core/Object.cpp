/*
 * Holds the rarer paths of the object table: growing it by a slot, and retiring one so that its
 * old handles stop resolving.
 */
#include "engine/core/Object.h"

namespace engine {

ObjectTable::Id ObjectTable::RegisterInNewSlot(Object* obj) {
  if (slots_.empty()) slots_.push_back({});  // slot 0 stays empty
  const auto index = static_cast<uint32_t>(slots_.size());
  slots_.push_back({});
  slots_[index].obj = obj;
  slots_[index].dying = obj->destroyPending_;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectTable::UnregisterSlot(Slot& s, uint32_t index) {
  if (s.obj->RetirementWatched()) ++watchedRetirements_;
  s.obj = nullptr;
  s.dying = false;
  ++retirements_;
  // Zero marks an empty handle, so a wrapped counter goes from 4294967295 to 1.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
  --live_;
}

ObjectTable::Id ObjectTable::RenewElsewhere(Id id, Object* obj) {
  Unregister(id);
  return Register(obj);
}

}  // namespace engine
