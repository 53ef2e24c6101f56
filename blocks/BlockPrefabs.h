// The pool templates of the block family, named as the factory asks for them: "NormalBlock",
// "ObstacleBlock", one per obstacle class and the three 2 by 2 objects, each built with its own
// class (the obstacle list lives with the obstacle classes).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace blocks {

std::vector<engine::PrefabRef> BlockPrefabs();

// The size of a block's picture and touch area, in board units.
inline constexpr float kBlockSize = 0.8f;

}  // namespace blocks
