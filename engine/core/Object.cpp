#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* obj = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& T() {
  static Table t;
  return t;
}

}  // namespace

ObjectTable::Id ObjectTable::Register(Object* obj) {
  auto& t = T();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].obj = obj;
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectTable::Unregister(Id id) {
  auto& t = T();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& s = t.slots[id.index];
  if (s.generation != id.generation || !s.obj) return;
  s.obj = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(id.index);
  --t.live;
}

Object* ObjectTable::Resolve(Id id) {
  auto& t = T();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.obj : nullptr;
}

size_t ObjectTable::LiveCount() { return T().live; }

}  // namespace engine
