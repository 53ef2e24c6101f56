#pragma once
// The cast a component search makes, remembered: a search for one component type asks the same
// few concrete classes every frame, and a plain dynamic_cast walks the class tree and compares
// type names at each level for every miss. A cast from Component* to T* always gives, for one
// concrete class, either nothing or the same address offset, so each class's answer is kept
// after its first cast. The answer is the one dynamic_cast gives; classes past the table's size
// are cast as before.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;

template <class T> class ComponentCast {
 public:
  // C is Component; a template so the class need not be complete here.
  template <class C> static T* Of(C* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    Table& t = table_;
    for (int i = 0; i < t.used; ++i)
      if (t.types[i] == type)
        return t.offsets[i] == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + t.offsets[i]);
    T* cast = dynamic_cast<T*>(c);
    if (t.used < kSize) {
      t.types[t.used] = type;
      t.offsets[t.used] = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNone;
      ++t.used;
    }
    return cast;
  }
  // The same answer for searches over a whole registry, which meet every class in a scene: each
  // class's answer is kept in a hash table with no size limit.
  template <class C> static T* InScan(C* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    auto& known = scanTable_;
    if (auto it = known.find(type); it != known.end())
      return it->second == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
    T* cast = dynamic_cast<T*>(c);
    known.emplace(type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNone);
    return cast;
  }

 private:
  static constexpr int kSize = 24;
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  struct Table {
    const std::type_info* types[kSize];
    std::ptrdiff_t offsets[kSize];
    int used = 0;
  };
  // One table a thread: tests and tools may search from more than one.
  static thread_local Table table_;
  static thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> scanTable_;
};

template <class T> thread_local typename ComponentCast<T>::Table ComponentCast<T>::table_{};
template <class T>
thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> ComponentCast<T>::scanTable_{};

}  // namespace engine
