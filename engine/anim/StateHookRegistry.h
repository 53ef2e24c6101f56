// Named factories of state hooks. Game code registers its hooks at start-up; an animator makes
// one instance per hook name listed on its controller's states when the controller is set.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/StateHook.h"

namespace engine {

class StateHookRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateHook>()>;
  // A later registration under the same name replaces the earlier one.
  static void Register(const std::string& name, Factory factory);
  template <class T> static void Register(const std::string& name) {
    Register(name, [] { return std::make_unique<T>(); });
  }
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);
  // Null (and a warning) for a name nobody registered.
  static std::unique_ptr<StateHook> Create(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace engine
