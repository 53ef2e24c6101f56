/*
 * Moves the game to another scene through two runs of ChangeScene, one per copy of the progress
 * scene. The static state outlives the scene change between them: the first run finds NONE and
 * loads ProgressScene, the second sets NONE again and loads changeSceneName, which must be filled
 * in by then.
 */
#include "scenes/ChangeProgressScene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace scenes {

namespace {
const int kResetHook = engine::Runtime::AddResetHook([] { ChangeProgressScene::Reset(); });
}  // namespace

void ChangeProgressScene::Reset() {
  state = STATE::NONE;
  changeSceneName.clear();
  progress = 0;
}

std::string ChangeProgressScene::NextSceneToLoad() {
  std::string name;
  if (state == STATE::NONE) {
    state = STATE::IN_PROGRESS_SCENE;
    name = kProgressScene;
  } else {
    state = STATE::NONE;
    name = changeSceneName;
  }
  // Just the second run can arrive here with an empty name, as kProgressScene is a fixed text.
  if (name.empty()) {
    name = kFallbackScene;
    engine::Log::Error("이동할 씬 이름이 할당되지 않았습니다.");
  }
  return name;
}

bool ChangeProgressScene::MayActivate(float loadProgress) {
  // Float on purpose: 0.9f x 100 is exactly 90 in float, in double it falls just short.
  const float percent = loadProgress * 100.f;
  return percent >= kActivateAt;
}

engine::Routine ChangeProgressScene::ChangeScene(engine::Handle<engine::ui::UIImage> progressBarFill_img) {
  std::string name = NextSceneToLoad();
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(name);
  if (!load) {
    engine::Log::Error("씬 이동에 실패하여 프리징 방지로 메인 씬으로 이동했습니다. : scene '", name, "' is not registered");
    engine::SceneManager::LoadScene(kFallbackScene);
    co_return;
  }
  // Activation is held back until MayActivate passes, so the bar stays on screen while the load
  // runs.
  load->allowSceneActivation = false;
  progress = 0;
  while (!load->isDone()) {
    progress = load->progress() * 100.f;
    if (auto* bar = progressBarFill_img.Get()) bar->SetFillAmount(load->progress());
    if (MayActivate(load->progress())) load->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
  progress = 0;
}

}  // namespace scenes
