/*
 * Turns controller names into shared, read-only controllers by way of one process-wide map.
 * ReadFile does the reading for the rest: a null result means nothing usable, while problems in a
 * readable file are only collected, and the caller decides what to do with both. Load and LoadAll
 * look in the map first and fill it, Register overwrites it, and Validate goes round it to judge
 * the files as they are now.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/anim/StateHookRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr const char* kFolder = "anim";

std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> c;
  return c;
}

// Null when the file is missing or is not JSON; problems collects everything else.
std::shared_ptr<AnimatorController> ReadFile(const std::string& name, std::vector<std::string>& problems) {
  // The name becomes part of a path below, so it is checked before a file is looked for.
  if (!Resources::IsSafeName(name)) {
    problems.push_back("controller '" + name + "': not a valid resource name");
    return nullptr;
  }
  auto text = Resources::LoadText(std::string(kFolder) + "/" + name + ".json");
  if (!text) {
    problems.push_back("controller '" + name + "': no file " + kFolder + "/" + name + ".json");
    return nullptr;
  }
  Json j = ParseJson(*text);
  if (j.is_discarded()) {
    problems.push_back("controller '" + name + "': the file is not valid JSON");
    return nullptr;
  }
  return AnimatorController::FromJson(name, j, &problems);
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Load(const std::string& name) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second;
  std::vector<std::string> problems;
  auto c = ReadFile(name, problems);
  if (!c) {
    for (auto& p : problems) Log::Error(p);
    return nullptr;  // not cached: a file added later (the editor writes some) is found then
  }
  for (auto& p : problems) Log::Warning(p);
  Cache()[name] = c;
  return c;
}

void AnimatorControllerLibrary::Register(const std::string& name, std::shared_ptr<const AnimatorController> controller) {
  // Load looks in the map before the disk, so a controller registered here hides a file of the
  // same name.
  Cache()[name] = std::move(controller);
}

void AnimatorControllerLibrary::LoadAll() {
  for (const std::string& name : FileNames()) {
    if (Cache().count(name)) continue;
    std::vector<std::string> problems;
    // The collected problems are dropped here without a log line; Load reads the file again and
    // reports them.
    if (auto c = ReadFile(name, problems); c && problems.empty()) Cache()[name] = std::move(c);
  }
}

void AnimatorControllerLibrary::Clear() { Cache().clear(); }

std::vector<std::string> AnimatorControllerLibrary::FileNames() {
  // The root and any added folders, so that test controllers kept outside the shipped assets count.
  std::vector<std::string> out;
  for (const auto& file : Resources::ListFiles(kFolder)) {
    const std::string ext = ".json";
    // The strict size test skips a file called just '.json', which would give an empty name;
    // 'door.json' gives 'door'.
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
      out.push_back(file.substr(0, file.size() - ext.size()));
  }
  return out;
}

std::vector<std::string> AnimatorControllerLibrary::Validate(const std::vector<RequiredAnimEvent>& required) {
  std::vector<std::string> problems;
  std::map<std::string, std::shared_ptr<AnimatorController>> loaded;
  for (const auto& name : FileNames()) {
    auto c = ReadFile(name, problems);
    if (!c) continue;
    // Hooks are looked up by name in the registry, so game code has to register them before this
    // runs.
    for (const auto& st : c->states)
      for (const auto& h : st.hooks)
        if (!StateHookRegistry::Has(h))
          problems.push_back("controller '" + name + "': state '" + st.name + "': hook '" + h + "' is not registered");
    // Controllers with problems are kept too, so their required events are still checked. Those
    // only registered from code are absent, since this reads files alone.
    loaded[name] = c;
  }
  for (const auto& r : required) {
    std::string what = "controller '" + r.controller + "': '" + r.stateOrClip + "' must fire '" + r.event + "'";
    auto it = loaded.find(r.controller);
    if (it == loaded.end()) {
      problems.push_back(what + ", but there is no such controller");
      continue;
    }
    const AnimatorController& c = *it->second;
    int state = c.StateIndex(r.stateOrClip);
    // A state with this name wins over a clip with it. A state without a clip can then pass only
    // through a hook.
    const AnimationClip* clip = state >= 0 ? c.ClipOf(state) : c.Clip(r.stateOrClip);
    bool hook = state >= 0 && std::count(c.states[state].hooks.begin(), c.states[state].hooks.end(), r.event) > 0;
    if (state < 0 && !clip) problems.push_back(what + ", but it has no such state or clip");
    else if (!hook && !(clip && clip->HasEvent(r.event))) problems.push_back(what + ", and it does not");
  }
  for (const auto& p : problems) Log::Error(p);
  return problems;
}

}  // namespace engine
