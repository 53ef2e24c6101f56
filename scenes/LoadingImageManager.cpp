/*
 * Reset restores the shared static fields; kResetHook registers it during static initialisation,
 * before any scene code needs it.
 */
#include "scenes/LoadingImageManager.h"

#include "engine/core/Runtime.h"

namespace scenes {

void LoadingImageManager::Reset() {
  CallLoadingPopup = false;
  _isGameStart = false;
  LoadingImageNumber = kBlackCurtain;
  SceneTransTime = 1.0f;
}

namespace {
const int kResetHook = engine::Runtime::AddResetHook([] { LoadingImageManager::Reset(); });
}  // namespace

}  // namespace scenes
