#include "blocks/BlockPrefabs.h"

#include "blocks/NormalBlock.h"
#include "blocks/ObstacleBlock.h"
#include "blocks/ObstaclePrefabs.h"
#include "engine/render/SpriteRenderer.h"

namespace blocks {

namespace {

template <class T>
engine::PrefabRef BlockPrefab(const char* name) {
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

}  // namespace

std::vector<engine::PrefabRef> BlockPrefabs() {
  std::vector<engine::PrefabRef> out;
  out.push_back(BlockPrefab<NormalBlock>("NormalBlock"));
  out.push_back(BlockPrefab<ObstacleBlock>("ObstacleBlock"));
  for (auto& p : ObstaclePrefabs()) out.push_back(std::move(p));
  return out;
}

}  // namespace blocks
