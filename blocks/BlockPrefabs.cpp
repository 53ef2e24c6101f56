#include "blocks/BlockPrefabs.h"

#include "blocks/NormalBlock.h"
#include "blocks/ObstacleBlock.h"
#include "blocks/ObstaclePrefabs.h"

namespace blocks {

std::vector<engine::PrefabRef> BlockPrefabs() {
  std::vector<engine::PrefabRef> out;
  out.push_back(BlockPrefab<NormalBlock>("NormalBlock"));
  out.push_back(BlockPrefab<ObstacleBlock>("ObstacleBlock"));
  for (auto& p : ObstaclePrefabs()) out.push_back(std::move(p));
  return out;
}

}  // namespace blocks
