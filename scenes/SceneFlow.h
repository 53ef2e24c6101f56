// The game's scenes and how they are built: the first empty scene "LoadDummy", the boot
// "LoadScene", "ProgressScene" and "MainScene", and the popup host added to the play scene
// "GameScene" (which the board builds). Higher folders add their own parts to a scene (the world
// map to "MainScene") through AddContent, and register their popup templates with PopupList.
#pragma once

#include <functional>
#include <string>

#include "scenes/PopupManager.h"

namespace scenes {

class SceneFlow {
 public:
  static constexpr const char* kFirstScene = "LoadDummy";

  // Registers the scenes, the play scene's host and this folder's popup templates; again after
  // an engine reset is harmless.
  static void Register();
  // A part of a scene built after the scene's own objects, in the order added.
  static void AddContent(const std::string& sceneName, std::function<void()> build);

  // The host of a scene with its template table, its canvas and the notch overlays.
  static PopupManager* BuildPopupHost(PopupManager::Scene kind, const std::string& sceneName, const std::string& backKeyPop);
};

}  // namespace scenes
