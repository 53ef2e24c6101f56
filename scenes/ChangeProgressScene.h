// The loading routine of "ProgressScene": every change of scene passes through the progress
// scene twice (the first copy loads a fresh copy of itself, the second the target), and the
// target is allowed to activate once its load reaches 90 %. A missing target name or a load
// that cannot start ends in "MainScene", so the game never stays frozen on the progress bar.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIImage.h"

namespace scenes {

class ChangeProgressScene {
 public:
  enum class STATE { NONE = 0, IN_PROGRESS_SCENE = 1 };
  static constexpr const char* kProgressScene = "ProgressScene";
  static constexpr const char* kFallbackScene = "MainScene";
  // At this load progress (in per cent, compared in float) the new scene may activate.
  static constexpr float kActivateAt = 90.f;

  static inline STATE state = STATE::NONE;
  static inline std::string changeSceneName;
  static inline float progress = 0;

  // The routine of one copy of the progress scene; the bar may be absent.
  static engine::Routine ChangeScene(engine::Handle<engine::ui::UIImage> progressBarFill_img);
  // The scene a copy of the progress scene loads, flipping the state (and the fallback).
  static std::string NextSceneToLoad();
  // Whether a load at this progress (0 to 1) may activate.
  static bool MayActivate(float loadProgress);
  static void Reset();
};

}  // namespace scenes
