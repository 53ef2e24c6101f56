/*
 * Prepares the play scene at start, and can later set the stage up again by initialising just the
 * turn machine.
 */
#include "board/PlayManager.h"

#include "board/LogicManager.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/DynamicObjectPool.h"

namespace board {

void PlayManager::Start() {
  engine::Device::SetTargetFrameRate(60);
  engine::Device::SetVSyncCount(0);
  if (auto* pool = foundation::DynamicObjectPool::GetInstance()) pool->Init();
  if (LogicManager* logic = LogicManager::GetInstance()) logic->Init();
  else engine::Log::Error("PlayManager: the scene has no turn machine; the stage cannot start");
  setUp_ = true;
}

// The frame settings and the object pool stay as Start left them.
void PlayManager::SetUpStage() {
  auto* play = GetInstance();
  if (LogicManager* logic = LogicManager::GetInstance()) logic->Init();
  if (play) play->setUp_ = true;
}

}  // namespace board
