// The pool templates of the block family, named as the factory asks for them: "NormalBlock",
// "ObstacleBlock" and one per obstacle class. A class that has no code of its own yet is built
// as a generic obstacle, so that a stage using it still loads and plays by its rules row; giving
// a class its own code means changing its line here.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace blocks {

std::vector<engine::PrefabRef> BlockPrefabs();

// The size of a block's picture and touch area, in board units.
inline constexpr float kBlockSize = 0.8f;

}  // namespace blocks
