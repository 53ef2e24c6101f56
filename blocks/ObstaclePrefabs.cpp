#include "blocks/ObstaclePrefabs.h"

#include <string>

#include "blocks/Actiniaria.h"
#include "blocks/BlockPrefabs.h"
#include "blocks/ChameleonBlock.h"
#include "blocks/Clam.h"
#include "blocks/Cloud.h"
#include "blocks/Dice.h"
#include "blocks/DoubleBlock.h"
#include "blocks/DuckPond.h"
#include "blocks/Fizz.h"
#include "blocks/GearCore.h"
#include "blocks/GiftBox.h"
#include "blocks/ObBombCreator.h"
#include "blocks/ObConnection.h"
#include "blocks/ObLavaCreator.h"
#include "blocks/ObstacleFaction.h"
#include "blocks/SideBigObject.h"
#include "blocks/SideColorBigObject.h"
#include "blocks/SideDirectionBigObject.h"
#include "blocks/TurnBox.h"
#include "engine/render/SpriteRenderer.h"

namespace blocks {

namespace {

template <class T>
engine::PrefabRef ClassPrefab(const char* name) {
  return engine::MakePrefab(name, [](engine::GameObject& g) {
    auto* renderer = g.AddComponent<engine::SpriteRenderer>();
    renderer->size = {kBlockSize, kBlockSize};
    renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    auto* collider = g.AddComponent<engine::BoxCollider2D>();
    collider->size = {kBlockSize, kBlockSize};
    auto* block = g.AddComponent<T>();
    block->blockRenderer = renderer;
    block->collider = collider;
  });
}

template <class T>
engine::PrefabRef BigPrefab(const char* name) {
  return engine::MakePrefab(name, [](engine::GameObject& g) {
    g.AddComponent<engine::SpriteRenderer>();
    g.AddComponent<T>();
  });
}

}  // namespace

std::vector<engine::PrefabRef> ObstaclePrefabs() {
  return {ClassPrefab<Dice>("Dice"),
          ClassPrefab<Cloud>("Cloud"),
          ClassPrefab<GiftBox>("GiftBox"),
          ClassPrefab<ChameleonBlock>("ChameleonBlock"),
          ClassPrefab<DuckPond>("DuckPond"),
          ClassPrefab<GearCore>("GearCore"),
          ClassPrefab<Actiniaria>("Actiniaria"),
          ClassPrefab<Clam>("Clam"),
          ClassPrefab<TurnBox>("TurnBox"),
          ClassPrefab<Fizz>("Fizz"),
          ClassPrefab<DoubleBlock>("DoubleBlock"),
          ClassPrefab<ObConnection>("ObConnection"),
          ClassPrefab<ObLavaCreator>("ObLavaCreator"),
          ClassPrefab<ObBombCreator>("ObBombCreator"),
          ClassPrefab<ObstacleFaction>("Faction"),
          BigPrefab<SideBigObject>("BigSideObj"),
          BigPrefab<SideColorBigObject>("BigSideColorObj"),
          BigPrefab<SideDirectionBigObject>("BigSideDirectionObj")};
}

}  // namespace blocks
