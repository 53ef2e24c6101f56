// The one accessor through which every scene manager is reached. A manager is whatever component
// of its type the loaded scenes hold; the accessor finds it on demand, remembers it, and forgets
// it once that object is destroyed (a scene change), so the next scene's manager is found again.
// It never creates anything: a scene without the manager answers null and callers skip the step.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

template <class T>
class Singleton : public engine::Component {
 public:
  static T* GetInstance() {
    // A handle, not a pointer: a destroyed manager (or a recycled slot) must read as absent.
    if (T* cached = instance_.Get()) return cached;
    T* found = engine::Runtime::Get().FindObjectOfType<T>();
    instance_ = engine::Handle<T>(found);
    return found;
  }

 private:
  static inline engine::Handle<T> instance_;
};
