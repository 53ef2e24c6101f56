#include "board/GameScene.h"

#include "blocks/BlockManager.h"
#include "blocks/BlockPrefabs.h"
#include "blocks/Gear.h"
#include "blocks/Tablet.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "board/PlayManager.h"
#include "board/SpecialTileItemList.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/DataContainer.h"
#include "presentation/PresentationStateHooks.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/GameDataObject.h"
#include "presentation/AnimationManager.h"
#include "presentation/BombEffects.h"
#include "presentation/CameraWork.h"
#include "presentation/GameUI.h"
#include "presentation/MissionItemRooting.h"

namespace board {

namespace {

engine::PrefabRef Marker(const char* name) {
  return engine::MakePrefab(name, [](engine::GameObject& g) { g.AddComponent<engine::SpriteRenderer>(); });
}

template <class T>
engine::PrefabRef BigPrefab(const char* name) {
  return engine::MakePrefab(name, [](engine::GameObject& g) {
    g.AddComponent<engine::SpriteRenderer>();
    g.AddComponent<T>();
  });
}

engine::PrefabRef CellPrefab() {
  return engine::MakePrefab("GameTile", [](engine::GameObject& g) {
    auto* renderer = g.AddComponent<engine::SpriteRenderer>();
    renderer->size = {blocks::kBlockSize, blocks::kBlockSize};
    // No frame pieces: the board view makes a cell's border lines when it first shows one, and a
    // board frames only its outline, so pieces made with every cell would mostly never be seen.
    g.AddComponent<GameTile>();
  });
}

}  // namespace

std::vector<engine::PrefabRef> BoardPrefabs() {
  std::vector<engine::PrefabRef> out{CellPrefab()};
  for (const char* name : {"SpecialTile", "Arrow", "BarricadeObj", "TunnelEntrance", "TunnelExit", "Rail",
                           "CircleBombDummy", "RainbowDummy", "TimeBombText", "Particle_GleamMove", "ScoreText"})
    out.push_back(Marker(name));
  // The ring picture turns with its ring: "TurnR" and "TurnL" rotate it by one cell's step.
  out.push_back(engine::MakePrefab("Gear", [](engine::GameObject& g) {
    g.AddComponent<engine::SpriteRenderer>();
    g.AddComponent<blocks::Gear>();
    g.AddComponent<engine::Animator>("Gear");
  }));
  out.push_back(BigPrefab<blocks::Tablet>("Tablet22"));
  return out;
}

void BuildBoardObjects() {
  if (!foundation::DataContainer::GetInstance()) foundation::CreateGameDataObject();
  // The blocks' animator states release the board through these.
  presentation::RegisterPresentationStateHooks();

  auto* camObj = engine::GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->isMain = true;
  cam->orthographicSize = 6.4f;
  camObj->transform().SetPosition({0, 0, -10});

  auto* boardObj = engine::GameObject::Create("TileManager");
  auto* board = boardObj->AddComponent<TileManager>();
  board->mainCamera = cam;
  auto* mask = engine::GameObject::Create("BoardMask", boardObj)->AddComponent<engine::SpriteMask>();
  mask->size = {TileManager::kWindow * 0.8f, TileManager::kWindow * 0.8f};

  auto* poolObj = engine::GameObject::Create("DynamicObjectPool");
  auto* pool = poolObj->AddComponent<foundation::DynamicObjectPool>();
  auto addAll = [&](const std::vector<engine::PrefabRef>& prefabs, int buffer) {
    for (const auto& p : prefabs) {
      pool->_objectTemplates.push_back(p);
      pool->_objectParents.emplace_back(boardObj);
      pool->_amountToBuffer.push_back(buffer);
    }
  };
  auto boardPrefabs = BoardPrefabs();
  // A full 9 by 9 board at once: the cells and its plain pieces are made before the first frame.
  pool->_objectTemplates.push_back(boardPrefabs.front());
  pool->_objectParents.emplace_back(boardObj);
  pool->_amountToBuffer.push_back(81);
  boardPrefabs.erase(boardPrefabs.begin());
  auto blockPrefabs = blocks::BlockPrefabs();
  pool->_objectTemplates.push_back(blockPrefabs.front());
  pool->_objectParents.emplace_back(boardObj);
  pool->_amountToBuffer.push_back(81);
  blockPrefabs.erase(blockPrefabs.begin());
  addAll(blockPrefabs, 0);
  addAll(boardPrefabs, 0);
  addAll(presentation::BombEffects::EffectPrefabs(), 0);
  // Mission flights start in world space and land on the display, so they hang off the pool.
  pool->_objectTemplates.push_back(presentation::MissionItemRooting::Template());
  pool->_objectParents.emplace_back(poolObj);
  pool->_amountToBuffer.push_back(0);

  engine::GameObject::Create("BlockManager")->AddComponent<blocks::BlockManager>();
  engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
  engine::GameObject::Create("AnimationManager")->AddComponent<presentation::AnimationManager>();
}

void BuildGameScene() {
  BuildBoardObjects();
  auto* board = TileManager::GetInstance();
  if (engine::Camera* cam = board ? board->mainCamera.Get() : engine::Camera::main())
    cam->gameObject().AddComponent<presentation::CameraWork>();
  engine::GameObject::Create("GameUI")->AddComponent<presentation::GameUI>();
  engine::GameObject::Create("SpecialTileItemList")->AddComponent<SpecialTileItemList>()->Load(SpecialTileItemList::kFileName);
  engine::GameObject::Create("LogicManager")->AddComponent<LogicManager>();
  // The play manager readies the pool and starts the turn machine, whose first state sets the
  // stage up.
  engine::GameObject::Create("PlayManager")->AddComponent<PlayManager>();
}

void SetUpBoardFrom(const foundation::StageMapData* record) {
  presentation::AnimationManager::Clear();
  auto* stage = StageManager::GetInstance();
  auto* blocksManager = blocks::BlockManager::GetInstance();
  auto* board = TileManager::GetInstance();
  if (stage) {
    stage->Init();
    stage->GameStartFrom(record);
  }
  if (blocksManager) blocksManager->Init();
  if (!board) return;
  board->GameStart();
  board->SettingTileFrom(record, false);
  board->SetCameraPosition(true);
  if (auto* mask = board->gameObject().FindChild("BoardMask", false)) mask->transform().SetPosition(board->WindowCentre());
  if (blocksManager) blocksManager->IsSwapAble = true;
}

}  // namespace board

void RegisterGameScene() {
  foundation::DataContainer::SetStageNumberSource([] { return board::StageManager::StageNumber; });
  engine::SceneManager::Register("GameScene", [](engine::Scene&) { board::BuildGameScene(); });
}
