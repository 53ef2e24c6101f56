#include "foundation/DynamicObjectPool.h"

#include "engine/core/Component.h"

namespace foundation {

namespace {

// Every handle taken to the object, its components or anything below it stops resolving.
void RenewSubtree(engine::GameObject& obj) {
  obj.RenewIdentity();
  for (auto& c : obj.components()) c->RenewIdentity();
  for (auto& child : obj.children()) RenewSubtree(*child);
}

}  // namespace

int DynamicObjectPool::TemplateIndex(const std::string& name) const {
  for (size_t i = 0; i < _objectTemplates.size(); ++i)
    if (_objectTemplates[i] && _objectTemplates[i]->name == name) return static_cast<int>(i);
  return -1;
}

engine::GameObject* DynamicObjectPool::MakeCopy(int index) {
  const auto& prefab = _objectTemplates[static_cast<size_t>(index)];
  engine::GameObject* copy = engine::GameObject::Instantiate(prefab);
  if (!copy) return nullptr;
  copy->SetName(prefab->name);
  engine::GameObject* parent =
      static_cast<size_t>(index) < _objectParents.size() ? _objectParents[static_cast<size_t>(index)].Get() : nullptr;
  if (parent) copy->transform().SetParent(&parent->transform(), true);
  copy->transform().localScale = {1, 1, 1};
  return copy;
}

void DynamicObjectPool::Init() {
  for (auto& list : _pooledObjects)
    for (auto& h : list)
      if (engine::GameObject* old = h.Get()) engine::GameObject::Destroy(old);
  _pooledObjects.assign(_objectTemplates.size(), {});
  for (size_t i = 0; i < _objectTemplates.size(); ++i) {
    if (!_objectTemplates[i]) continue;
    int amount = i < _amountToBuffer.size() ? _amountToBuffer[i] : _defaultBufferAmount;
    for (int n = 0; n < amount; ++n)
      if (engine::GameObject* copy = MakeCopy(static_cast<int>(i))) PoolObject(copy, true);
  }
}

engine::GameObject* DynamicObjectPool::GetObjectForType(const std::string& objectType, bool onlyPooled) {
  int index = TemplateIndex(objectType);
  if (index < 0) return nullptr;
  if (onlyPooled && static_cast<size_t>(index) < _pooledObjects.size()) {
    auto& list = _pooledObjects[static_cast<size_t>(index)];
    while (!list.empty()) {
      engine::GameObject* obj = list.front().Get();
      list.pop_front();
      // A kept copy destroyed with its parent (or by anyone else) is simply skipped.
      if (!obj) continue;
      obj->SetActive(true);
      return obj;
    }
  }
  engine::GameObject* copy = MakeCopy(index);
  if (copy) copy->SetActive(true);
  return copy;
}

bool DynamicObjectPool::PoolObject(engine::GameObject* obj, bool onlyPooled) {
  if (!obj) return false;
  int index = TemplateIndex(obj->name());
  if (index < 0) return false;
  // Already on its way out this frame: keeping it would list an object about to vanish.
  if (obj->IsDestroyPending()) return true;
  if (!onlyPooled) {
    engine::GameObject::Destroy(obj);
    return true;
  }
  if (_pooledObjects.size() < _objectTemplates.size()) _pooledObjects.resize(_objectTemplates.size());
  obj->SetActive(false);
  obj->transform().localPosition = {0, 0, 0};
  RenewSubtree(*obj);
  auto& list = _pooledObjects[static_cast<size_t>(index)];
  // Renewal also voids any earlier entry of this same object (handed back twice), so dropping
  // dead entries keeps one object from being handed out twice.
  std::erase_if(list, [](const engine::Handle<engine::GameObject>& h) { return !h.IsAlive(); });
  list.emplace_back(obj);
  return true;
}

}  // namespace foundation
