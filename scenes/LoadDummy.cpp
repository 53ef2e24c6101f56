/*
 * Start leaves the short wait and the scene change to one coroutine, LoadBoot.
 */
#include "scenes/LoadDummy.h"

#include "engine/core/Scene.h"

namespace scenes {

void LoadDummy::Start() { StartCoroutine(LoadBoot()); }

engine::Routine LoadDummy::LoadBoot() {
  co_await engine::WaitSeconds(kWait);
  engine::SceneManager::LoadScene("LoadScene");
}

}  // namespace scenes
