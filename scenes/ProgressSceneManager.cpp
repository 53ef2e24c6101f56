/*
 * Hands the scene's fill image to the scene-change coroutine it starts.
 */
#include "scenes/ProgressSceneManager.h"

#include "scenes/ChangeProgressScene.h"

namespace scenes {

void ProgressSceneManager::Start() { StartCoroutine(ChangeProgressScene::ChangeScene(progressBarFill_img)); }

}  // namespace scenes
