// Scenes: named sets of root objects built in code by a registered builder. Loading a scene
// replaces every loaded scene except the objects kept across loads; an asynchronous load can be
// held at 90 % until the caller lets it activate, as the progress scene needs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }
  int handle() const { return handle_; }

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool loaded_ = true;
  int handle_ = 0;
};

class AsyncOperation {
 public:
  // Rises to 0.9 while loading and stays there until activation is allowed, then 1.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class Runtime;
  std::string scene_;
  float progress_ = 0.f;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();
  // Takes effect at the end of the current frame; false (and a log line) for an unknown name.
  static bool LoadScene(const std::string& name);
  // Null (and a log line) for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Unloads every loaded scene at once (the objects kept across loads stay), leaving none active;
  // the listeners hear the change with "" as the new name.
  static void UnloadAll();
  static Scene* GetActiveScene();
  static std::vector<Scene*> LoadedScenes();
  // Fires with the old and the new active scene's names after every load.
  static int OnActiveSceneChanged(std::function<void(const std::string&, const std::string&)> fn);
  static void RemoveListener(int id);
};

}  // namespace engine
