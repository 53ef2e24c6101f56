/*
 * Keeps hook factories in one map by name and runs the matching one on each Create call.
 */
#include "engine/anim/StateHookRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, StateHookRegistry::Factory>& Factories() {
  static std::map<std::string, StateHookRegistry::Factory> f;
  return f;
}

}  // namespace

void StateHookRegistry::Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

void StateHookRegistry::Unregister(const std::string& name) { Factories().erase(name); }

bool StateHookRegistry::Has(const std::string& name) { return Factories().count(name) > 0; }

std::unique_ptr<StateHook> StateHookRegistry::Create(const std::string& name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) {
    Log::Warning("state hook '", name, "' is not registered");
    return nullptr;
  }
  return it->second();
}

std::vector<std::string> StateHookRegistry::Names() {
  std::vector<std::string> out;
  // The map keeps its keys in order, so the names come out sorted.
  for (auto& [n, f] : Factories()) out.push_back(n);
  return out;
}

}  // namespace engine
