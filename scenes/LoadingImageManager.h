// What a scene change carries across the scene loads: whether the next scene's host must open
// the uncovering curtain, the loading picture of this change (0 to 9, 100 for the black
// curtain), and whether the game has been started by the intro's Play button in this run.
#pragma once

namespace scenes {

class LoadingImageManager {
 public:
  static constexpr int kBlackCurtain = 100;

  static inline bool CallLoadingPopup = false;
  // Set by the boot, cleared by the intro's Play: while true, stage 1 starts with its tutorial
  // instead of the mission guide, and every entry of the main scene plays the intro again.
  static inline bool _isGameStart = false;
  static inline int LoadingImageNumber = kBlackCurtain;
  static inline float SceneTransTime = 1.0f;

  // Back to the values of a fresh start (the runtime's reset calls it).
  static void Reset();
};

}  // namespace scenes
