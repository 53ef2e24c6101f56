// The runtime's scene half: the registry of scene builders and their listeners, and the loads
// and unloads the frame carries out between its phases.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Scene changes run in two steps: a request checks the name against the registry and records it,
// and ProcessSceneLoads later tears down the old scenes, runs the builder and tells the listeners.
// Builders and listeners share one process-wide registry. UnloadAll bypasses the queue and acts
// within the call.
struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
  std::map<int, std::function<void(const std::string&, const std::string&)>> listeners;
  int nextListener = 1;
};

SceneRegistry& Scenes() {
  static SceneRegistry r;
  return r;
}

}  // namespace


std::vector<Scene*> Runtime::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

bool Runtime::RequestLoad(const std::string& name) {
  if (!Scenes().builders.count(name)) {
    Log::Error("scene '", name, "' is not registered");
    return false;
  }
  // One slot: a second request before the next ProcessSceneLoads replaces the first.
  pendingLoad_ = name;
  return true;
}

std::shared_ptr<AsyncOperation> Runtime::RequestLoadAsync(const std::string& name) {
  if (!Scenes().builders.count(name)) {
    Log::Error("scene '", name, "' is not registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  asyncLoads_.push_back(op);
  return op;
}

void Runtime::UnloadScene(Scene& s) {
  // Destroy callbacks may add new roots to the scene, so the list is swapped out and checked
  // again, at most four times. Callbacks run for the whole batch before any root is freed.
  for (int pass = 0; pass < 4 && !s.roots_.empty(); ++pass) {
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.swap(s.roots_);
    for (auto& r : roots) RunDestroyCallbacks(*r);
    for (auto& r : roots) {
      r->scene_ = nullptr;
      r.reset();
    }
  }
  s.loaded_ = false;
}

void Runtime::ActivateScene(const std::string& name) {
  std::string old = active_ ? active_->name() : "";
  std::vector<std::unique_ptr<Scene>> old_scenes;
  old_scenes.swap(scenes_);
  for (auto& s : old_scenes) UnloadScene(*s);
  // Runs while old_scenes still owns the scenes, so objects destroyed here can still reach theirs.
  ProcessDestroys();
  old_scenes.clear();
  auto scene = std::make_unique<Scene>(name);
  scene->handle_ = nextSceneHandle_++;
  active_ = scene.get();
  scenes_.push_back(std::move(scene));
  // A copy, so registering this name again from inside the builder cannot replace the function
  // being run.
  auto builder = Scenes().builders[name];
  BeginConstruction();
  builder(*active_);
  EndConstruction();
  // Copied so that a listener may add or remove listeners; one removed during the round is still
  // called.
  auto listeners = Scenes().listeners;
  for (auto& [id, fn] : listeners) fn(old, name);
}

void Runtime::ProcessSceneLoads() {
  if (!asyncLoads_.empty()) {
    auto op = asyncLoads_.front();
    // Only the front operation advances: 0.3, 0.6, 0.9 over three calls, then activation on the
    // fourth at the earliest. While it is held, those behind it wait, but a direct load still goes
    // through.
    if (op->progress_ < 0.9f) {
      // A few frames of "loading" so that progress bars move as on a device.
      op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    } else if (op->allowSceneActivation) {
      // Taken off the queue first, so requests made during activation cannot disturb it; op keeps
      // it alive. Builder and listeners still see isDone() false.
      asyncLoads_.erase(asyncLoads_.begin());
      ActivateScene(op->scene_);
      op->progress_ = 1.0f;
      op->done_ = true;
      return;
    }
  }
  if (!pendingLoad_.empty()) {
    std::string name;
    // Emptied before activation, so a load the builder requests survives for the next call.
    name.swap(pendingLoad_);
    asyncLoads_.clear();  // a direct load supersedes loads still in the background
    ActivateScene(name);
  }
}

void SceneManager::Register(const std::string& name, Builder builder) { Scenes().builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Scenes().builders.count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : Scenes().builders) out.push_back(k);
  return out;
}
bool SceneManager::LoadScene(const std::string& name) { return Runtime::Get().RequestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return Runtime::Get().RequestLoadAsync(name);
}
void SceneManager::UnloadAll() {
  Runtime& rt = Runtime::Get();
  std::string old = rt.active_ ? rt.active_->name() : "";
  // Dropped before the teardown; a load requested by a destroy callback stays queued.
  rt.pendingLoad_.clear();
  rt.asyncLoads_.clear();
  std::vector<std::unique_ptr<Scene>> old_scenes;
  old_scenes.swap(rt.scenes_);
  for (auto& s : old_scenes) rt.UnloadScene(*s);
  rt.ProcessDestroys();
  old_scenes.clear();
  rt.active_ = nullptr;
  auto listeners = Scenes().listeners;
  for (auto& [id, fn] : listeners) fn(old, "");
}
Scene* SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }
std::vector<Scene*> SceneManager::LoadedScenes() { return Runtime::Get().loadedScenes(); }
int SceneManager::OnActiveSceneChanged(std::function<void(const std::string&, const std::string&)> fn) {
  // Ids start at 1 and are not reused, so listeners fire in the order they were added.
  int id = Scenes().nextListener++;
  Scenes().listeners[id] = std::move(fn);
  return id;
}
void SceneManager::RemoveListener(int id) { Scenes().listeners.erase(id); }

}  // namespace engine
