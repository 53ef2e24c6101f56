#include "board/PlayManager.h"

#include "board/LogicManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/DynamicObjectPool.h"
#include "presentation/CameraWork.h"
#include "presentation/GameUI.h"

namespace board {

LogicManager* PlayManager::SupplyMissingManagers() {
  auto& rt = engine::Runtime::Get();
  LogicManager* logic = LogicManager::GetInstance();
  if (!logic) {
    engine::Log::Info("PlayManager: the scene has no turn machine; adding one");
    // Kept by pointer: a component made during this frame's start is not yet found by type.
    logic = engine::GameObject::Create("LogicManager")->AddComponent<LogicManager>();
  }
  if (!rt.FindObjectOfType<presentation::GameUI>()) engine::GameObject::Create("GameUI")->AddComponent<presentation::GameUI>();
  if (!rt.FindObjectOfType<presentation::CameraWork>())
    if (engine::Camera* cam = engine::Camera::main()) cam->gameObject().AddComponent<presentation::CameraWork>();
  return logic;
}

void PlayManager::Start() {
  engine::Device::SetTargetFrameRate(60);
  engine::Device::SetVSyncCount(0);
  if (auto* pool = foundation::DynamicObjectPool::GetInstance()) pool->Init();
  if (LogicManager* logic = SupplyMissingManagers()) logic->Init();
  setUp_ = true;
}

void PlayManager::SetUpStage() {
  auto* play = GetInstance();
  LogicManager* logic = play ? play->SupplyMissingManagers() : LogicManager::GetInstance();
  if (logic) logic->Init();
  if (play) play->setUp_ = true;
}

}  // namespace board
