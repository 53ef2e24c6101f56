#include "foundation/DynamicObjectPool.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace foundation {

namespace {

// Every handle taken to the object, its components or anything below it stops resolving.
void RenewSubtree(engine::GameObject& obj) {
  obj.RenewIdentity();
  for (auto& c : obj.components()) c->RenewIdentity();
  for (auto& child : obj.children()) RenewSubtree(*child);
}

}  // namespace

void DynamicObjectPool::Reindex() {
  index_.clear();
  for (size_t i = _objectTemplates.size(); i-- > 0;)
    if (_objectTemplates[i]) index_[_objectTemplates[i]->name] = {static_cast<int>(i), _objectTemplates[i].get()};
  indexedData_ = _objectTemplates.data();
  indexedSize_ = _objectTemplates.size();
}

int DynamicObjectPool::TemplateIndex(const std::string& name) {
  if (indexedData_ != _objectTemplates.data() || indexedSize_ != _objectTemplates.size()) Reindex();
  if (auto it = index_.find(name); it != index_.end() && _objectTemplates[static_cast<size_t>(it->second.first)].get() == it->second.second)
    return it->second.first;
  // Not indexed, or the list was changed in place: the plain search, and the index again when it
  // finds what the index did not.
  for (size_t i = 0; i < _objectTemplates.size(); ++i)
    if (_objectTemplates[i] && _objectTemplates[i]->name == name) {
      Reindex();
      return static_cast<int>(i);
    }
  return -1;
}

const engine::ObjectCloner* DynamicObjectPool::ClonerFor(const engine::PrefabRef& prefab) {
  auto [it, fresh] = kept_.try_emplace(prefab.get());
  Kept& kept = it->second;
  if (!fresh && (!kept.cloner || kept.source.IsAlive())) return kept.cloner.get();
  kept.prefab = prefab;
  kept.cloner.reset();
  engine::GameObject* holder = holder_.Get();
  if (!holder) {
    holder = engine::GameObject::Create("PoolTemplates", &gameObject());
    holder->SetActive(false);
    holder_ = holder;
  }
  // Built as Instantiate builds a copy, then switched off before it can wake, so that it keeps
  // exactly what the template's code left.
  auto& rt = engine::Runtime::Get();
  rt.BeginConstruction();
  engine::GameObject* source = engine::GameObject::Instantiate(prefab);
  const bool rootActive = source->activeSelf();
  source->SetActive(false);
  rt.EndConstruction();
  source->transform().SetParent(&holder->transform(), false);
  kept.cloner = engine::ObjectCloner::For(*source, rootActive);
  if (kept.cloner) kept.source = source;
  else engine::GameObject::Destroy(source);
  return kept.cloner.get();
}

bool DynamicObjectPool::CopiesFromKeptSource(const std::string& objectType) {
  const int index = TemplateIndex(objectType);
  if (index < 0) return false;
  auto it = kept_.find(_objectTemplates[static_cast<size_t>(index)].get());
  return it != kept_.end() && it->second.cloner && it->second.source.IsAlive();
}

engine::GameObject* DynamicObjectPool::MakeCopy(int index) {
  const auto& prefab = _objectTemplates[static_cast<size_t>(index)];
  if (!prefab) return nullptr;
  engine::GameObject* parent =
      static_cast<size_t>(index) < _objectParents.size() ? _objectParents[static_cast<size_t>(index)].Get() : nullptr;
  if (const engine::ObjectCloner* cloner = ClonerFor(prefab)) {
    engine::GameObject* copy = cloner->Make(parent);
    if (parent && copy->parent() == parent) return copy;  // made in place
    if (parent) copy->transform().SetParent(&parent->transform(), true);
    copy->transform().localScale = {1, 1, 1};
    return copy;
  }
  engine::GameObject* copy = engine::GameObject::Instantiate(prefab);
  if (!copy) return nullptr;
  copy->SetName(prefab->name);
  if (parent) copy->transform().SetParent(&parent->transform(), true);
  copy->transform().localScale = {1, 1, 1};
  return copy;
}

void DynamicObjectPool::Init() {
  for (auto& list : _pooledObjects)
    for (auto& h : list)
      if (engine::GameObject* old = h.Get()) engine::GameObject::Destroy(old);
  _pooledObjects.assign(_objectTemplates.size(), {});
  Reindex();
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
