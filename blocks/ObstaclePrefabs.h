// The pool templates of the obstacle classes, each built with its own class: "Cloud", "GiftBox",
// "ChameleonBlock" and the others the factory names, and the big objects "BigSideObj",
// "BigSideColorObj" and "BigSideDirectionObj".
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace foundation {
class DynamicObjectPool;
}

namespace blocks {

std::vector<engine::PrefabRef> ObstaclePrefabs();

// Puts the class templates in place of same-named templates of the pool (those that still build a
// generic obstacle or a bare big object); true when any was replaced. Copies already made stay.
bool InstallObstaclePrefabs(foundation::DynamicObjectPool& pool);

// Installs the class templates into every play scene's pool before its first block is made.
void InstallObstaclePrefabsEveryFrame();

}  // namespace blocks
