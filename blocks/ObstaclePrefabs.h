// The pool templates of the obstacle classes, each built with its own class: "Cloud", "GiftBox",
// "ChameleonBlock" and the others the factory names, and the big objects "BigSideObj",
// "BigSideColorObj" and "BigSideDirectionObj". The play scene's pool carries them through
// BlockPrefabs().
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace blocks {

std::vector<engine::PrefabRef> ObstaclePrefabs();

}  // namespace blocks
