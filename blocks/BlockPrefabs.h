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

// The clip targets every animated template carries: the animator with its controller, the
// listeners of its clip events and the bridge that lets code set its parameters by message.
void AddClipTargets(engine::GameObject& g, const char* controller);

// A block template of class T: its picture, inside the board's mask, its touch area and its
// animator (the "Block" controller unless the class has its own).
template <class T>
engine::PrefabRef BlockPrefab(const char* name, const char* controller = "Block") {
  return engine::MakePrefab(name, [controller](engine::GameObject& g) {
    auto* renderer = g.AddComponent<engine::SpriteRenderer>();
    renderer->size = {kBlockSize, kBlockSize};
    renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    auto* collider = g.AddComponent<engine::BoxCollider2D>();
    collider->size = {kBlockSize, kBlockSize};
    auto* block = g.AddComponent<T>();
    block->blockRenderer = renderer;
    block->collider = collider;
    AddClipTargets(g, controller);
  });
}

}  // namespace blocks
