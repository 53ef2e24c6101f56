// The play scene's (and the editor scene's) store of copies of object templates, looked up by the
// template's name. A fetch may reuse an inactive copy or always make a fresh one; a copy handed
// back is either kept for reuse or destroyed. A copy finds its way back by its name alone, so
// every copy bears exactly its template's name.
//
// Copies are made from a kept source of each template (built once, never woken, under the
// pool's own switched-off holder) by copying its parts, when every component class on it can
// copy itself; other templates are built each time. Templates are looked up by name through an
// index gathered again whenever the template list is seen to change.
//
// A reused copy is the same memory as before: handing it back gives it and everything on it a
// fresh identity, so a handle that a bolt or a flight took to its previous life stops resolving
// instead of reaching the next block that wears it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectCloner.h"
#include "foundation/Singleton.h"

namespace foundation {

class DynamicObjectPool : public Singleton<DynamicObjectPool> {
 public:
  // Scene data: the templates (their names are the keys), the parent of each template's copies,
  // and how many copies Init makes of each (missing entries use _defaultBufferAmount).
  std::vector<engine::PrefabRef> _objectTemplates;
  std::vector<engine::Handle<engine::GameObject>> _objectParents;
  std::vector<int> _amountToBuffer;
  int _defaultBufferAmount = 3;

  // The inactive copies kept for template i, oldest first.
  std::vector<std::deque<engine::Handle<engine::GameObject>>> _pooledObjects;

  // Builds the lists and pre-makes the copies. Run again, it first destroys the copies that the
  // earlier run still holds, so that nothing is left behind unlisted.
  void Init();
  // An active copy of the template of that name, or null when no template bears it. With
  // onlyPooled the oldest kept copy is reused when there is one; otherwise a fresh copy is made.
  engine::GameObject* GetObjectForType(const std::string& objectType, bool onlyPooled);
  // Hands a copy back: kept (inactive, at local position zero) with onlyPooled, destroyed
  // without. False, and obj untouched, when no template bears obj's name.
  bool PoolObject(engine::GameObject* obj, bool onlyPooled);

  // The template of that name, or null when none bears it.
  const engine::PrefabRef* TemplateOf(const std::string& objectType);

  // Whether fresh copies of the template of that name are copied from its kept source (false
  // before its first copy, or when a component class on it cannot copy itself).
  bool CopiesFromKeptSource(const std::string& objectType);

  bool WantsUpdate() const override { return false; }

  // A name's length, first and last eight bytes and hash: equal keys are equal names for names
  // of up to sixteen bytes.
  struct NameKey {
    uint64_t head = 0, tail = 0;
    size_t size = 0;
    size_t hash = 0;
    bool operator==(const NameKey& o) const { return hash == o.hash && size == o.size && head == o.head && tail == o.tail; }
  };

 private:
  int TemplateIndex(const std::string& name);
  [[gnu::noinline]] int SearchTemplate(const std::string& name);
  // The indexed template of a name while it still stands in its place; -1: ask the full search.
  int Probe(const NameKey& key, const std::string& name) const;
  void Reindex();
  engine::GameObject* MakeCopy(int index);
  struct Kept;
  // The kept source of a template (made on its first copy); its cloner is null when the
  // template is built each time.
  Kept& KeptFor(int index);
  const engine::ObjectCloner* ClonerFor(Kept& kept, const engine::PrefabRef& prefab);
  // Whether obj, as it is now, is an entry of a kept list (so a second hand-back must drop the
  // first entry); marks are kept by the object's table slot and generation.
  bool IsListed(const engine::GameObject& obj) const;
  void MarkListed(const engine::GameObject& obj, bool listed);

  struct Kept {
    engine::PrefabRef prefab;  // holds the key's template alive
    engine::Handle<engine::GameObject> source;
    std::unique_ptr<engine::ObjectCloner> cloner;
  };
  std::unordered_map<const engine::Prefab*, Kept> kept_;
  engine::Handle<engine::GameObject> holder_;
  // The first template of each name, in a small open table (names are short and looked up
  // thousands of times a play), with each template's kept source, and what the template list
  // was when it was gathered.
  struct Slot {
    const std::string* name = nullptr;
    int index = -1;
    NameKey key;
  };
  std::vector<Slot> index_;
  std::vector<const engine::Prefab*> indexedPrefabs_;
  std::vector<Kept*> keptOf_;
  const engine::PrefabRef* indexedData_ = nullptr;
  size_t indexedSize_ = 0;
  // Per kept list: its size when its dead entries were last dropped (they are skipped when
  // fetched and dropped once the list has grown well past that).
  std::vector<size_t> compactedSize_;
  std::vector<uint32_t> listedGeneration_;  // by table slot: the generation listed, 0 none
};

}  // namespace foundation
