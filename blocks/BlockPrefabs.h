// The pool templates of the block family, named as the factory asks for them: "NormalBlock",
// "ObstacleBlock", one per obstacle class and the three 2 by 2 objects, each built with its own
// class (the obstacle list lives with the obstacle classes).
#pragma once

#include <vector>

#include "engine/core/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace blocks {

std::vector<engine::PrefabRef> BlockPrefabs();

// The size of a block's picture and touch area, in board units.
inline constexpr float kBlockSize = 0.8f;

// A block template of class T: its picture, inside the board's mask, and its touch area.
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

}  // namespace blocks
