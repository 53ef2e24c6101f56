#include "foundation/DynamicObjectPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

namespace {

// Template names are short: their length and first and last eight bytes tell them apart, and
// for names of sixteen bytes or fewer they are the whole name (the two words may overlap).
DynamicObjectPool::NameKey KeyOf(const std::string& name) {
  DynamicObjectPool::NameKey k;
  const char* p = name.data();
  const size_t n = name.size();
  k.size = n;
  if (n >= 8) {
    std::memcpy(&k.head, p, 8);
    std::memcpy(&k.tail, p + n - 8, 8);
  } else {
    for (size_t i = 0; i < n; ++i) k.head |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  }
  uint64_t h = k.head ^ (k.tail * 0x9E3779B97F4A7C15ull) ^ n;
  h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
  k.hash = static_cast<size_t>(h ^ (h >> 33));
  return k;
}

}  // namespace

void DynamicObjectPool::Reindex() {
  size_t buckets = 16;
  while (buckets < _objectTemplates.size() * 2) buckets *= 2;
  index_.assign(buckets, {});
  indexedPrefabs_.resize(_objectTemplates.size());
  keptOf_.assign(_objectTemplates.size(), nullptr);
  for (size_t i = 0; i < _objectTemplates.size(); ++i) {
    indexedPrefabs_[i] = _objectTemplates[i].get();
    if (!_objectTemplates[i]) continue;
    const std::string& name = _objectTemplates[i]->name;
    const NameKey key = KeyOf(name);
    for (size_t b = key.hash & (buckets - 1);; b = (b + 1) & (buckets - 1)) {
      Slot& slot = index_[b];
      if (!slot.name) {
        slot = {&name, static_cast<int>(i), key};
        break;
      }
      if (slot.key == key && *slot.name == name) break;  // the first template of a name answers for it
    }
  }
  indexedData_ = _objectTemplates.data();
  indexedSize_ = _objectTemplates.size();
}

int DynamicObjectPool::TemplateIndex(const std::string& name) {
  // Kept small, as it runs thousands of times a play: a short name (its key is the whole name)
  // in a list indexed as it stands. Anything else takes the full search.
  if (indexedData_ == _objectTemplates.data() && indexedSize_ == _objectTemplates.size() && !index_.empty() &&
      name.size() <= 16) {
    if (const int at = Probe(KeyOf(name), name); at >= 0) return at;
  }
  return SearchTemplate(name);
}

int DynamicObjectPool::Probe(const NameKey& key, const std::string& name) const {
  const size_t mask = index_.size() - 1;
  for (size_t b = key.hash & mask; index_[b].name; b = (b + 1) & mask) {
    const Slot& slot = index_[b];
    if (!(slot.key == key)) continue;
    const auto at = static_cast<size_t>(slot.index);
    // An entry counts while its template still stands in its place (the list may have been
    // changed in place since).
    if (_objectTemplates[at].get() != indexedPrefabs_[at]) return -1;
    if (key.size <= 16 || *slot.name == name) return slot.index;
  }
  return -1;
}

int DynamicObjectPool::SearchTemplate(const std::string& name) {
  if (indexedData_ != _objectTemplates.data() || indexedSize_ != _objectTemplates.size()) Reindex();
  if (!index_.empty())
    if (const int at = Probe(KeyOf(name), name); at >= 0) return at;
  // Not indexed, or the list was changed in place: the plain search, and the index again when it
  // finds what the index did not.
  for (size_t i = 0; i < _objectTemplates.size(); ++i)
    if (_objectTemplates[i] && _objectTemplates[i]->name == name) {
      Reindex();
      return static_cast<int>(i);
    }
  return -1;
}

DynamicObjectPool::Kept& DynamicObjectPool::KeptFor(int index) {
  const auto at = static_cast<size_t>(index);
  if (at < keptOf_.size() && keptOf_[at] && indexedPrefabs_[at] == _objectTemplates[at].get()) return *keptOf_[at];
  Kept& kept = kept_[_objectTemplates[at].get()];
  if (at < keptOf_.size() && indexedPrefabs_[at] == _objectTemplates[at].get()) keptOf_[at] = &kept;
  return kept;
}

const engine::ObjectCloner* DynamicObjectPool::ClonerFor(Kept& kept, const engine::PrefabRef& prefab) {
  if (kept.prefab && (!kept.cloner || kept.source.IsAlive())) return kept.cloner.get();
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
  engine::GameObject* source = engine::GameObject::Instantiate(kept.prefab);
  const bool rootActive = source->activeSelf();
  source->SetActive(false);
  rt.EndConstruction();
  source->transform().SetParent(&holder->transform(), false);
  kept.cloner = engine::ObjectCloner::For(*source, rootActive);
  if (kept.cloner) kept.source = source;
  else engine::GameObject::Destroy(source);
  return kept.cloner.get();
}

const engine::PrefabRef* DynamicObjectPool::TemplateOf(const std::string& objectType) {
  const int index = TemplateIndex(objectType);
  return index < 0 ? nullptr : &_objectTemplates[static_cast<size_t>(index)];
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
  // The kept source already made and standing answers without the look-ups.
  const auto at = static_cast<size_t>(index);
  const Kept* known = at < keptOf_.size() && indexedPrefabs_[at] == prefab.get() ? keptOf_[at] : nullptr;
  const engine::ObjectCloner* cloner = known && known->cloner && known->source.IsAlive() ? known->cloner.get()
                                                                                          : ClonerFor(KeptFor(index), prefab);
  if (cloner) {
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

bool DynamicObjectPool::IsListed(const engine::GameObject& obj) const {
  const engine::ObjectTable::Id id = obj.InstanceId();
  return id.index < listedGeneration_.size() && listedGeneration_[id.index] == id.generation;
}

void DynamicObjectPool::MarkListed(const engine::GameObject& obj, bool listed) {
  const engine::ObjectTable::Id id = obj.InstanceId();
  if (id.index >= listedGeneration_.size()) {
    if (!listed) return;
    listedGeneration_.resize(std::max<size_t>(id.index + 1, listedGeneration_.size() * 2), 0);
  }
  listedGeneration_[id.index] = listed ? id.generation : 0;
}

void DynamicObjectPool::Init() {
  for (auto& list : _pooledObjects)
    for (auto& h : list)
      if (engine::GameObject* old = h.Get()) engine::GameObject::Destroy(old);
  _pooledObjects.assign(_objectTemplates.size(), {});
  compactedSize_.assign(_objectTemplates.size(), 0);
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
      MarkListed(*obj, false);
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
  if (compactedSize_.size() < _pooledObjects.size()) compactedSize_.resize(_pooledObjects.size(), 0);
  const bool listedAlready = IsListed(*obj);
  obj->SetActive(false);
  obj->transform().localPosition = {0, 0, 0};
  RenewSubtree(*obj);
  auto& list = _pooledObjects[static_cast<size_t>(index)];
  size_t& compacted = compactedSize_[static_cast<size_t>(index)];
  // Renewal voids an earlier entry of this same object (handed back twice): that one is dropped
  // at once, so that the list holds the object once. Entries of copies destroyed while kept are
  // skipped when fetched and dropped once they could be many.
  if (listedAlready || list.size() >= 2 * compacted + 32) {
    std::erase_if(list, [](const engine::Handle<engine::GameObject>& h) { return !h.IsAlive(); });
    compacted = list.size();
  }
  list.emplace_back(obj);
  MarkListed(*obj, true);
  return true;
}

}  // namespace foundation
