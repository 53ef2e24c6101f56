/*
 * Builds the list of block templates: the plain and obstacle blocks are made here through
 * BlockPrefab, then the obstacle templates are moved in behind them. AddClipTargets is the last
 * step of each BlockPrefab template and adds the animator before its listeners.
 */
#include "blocks/BlockPrefabs.h"

#include "blocks/NormalBlock.h"
#include "blocks/ObstacleBlock.h"
#include "blocks/ObstaclePrefabs.h"
#include "engine/anim/Animator.h"
#include "presentation/AnimEventListener.h"
#include "presentation/AnimMessageBridge.h"
#include "presentation/AnimationListener.h"

namespace blocks {

void AddClipTargets(engine::GameObject& g, const char* controller) {
  g.AddComponent<engine::Animator>(controller);
  g.AddComponent<presentation::AnimEventListener>();
  g.AddComponent<presentation::AnimationListener>();
  g.AddComponent<presentation::AnimMessageBridge>();
}

std::vector<engine::PrefabRef> BlockPrefabs() {
  std::vector<engine::PrefabRef> out;
  out.push_back(BlockPrefab<NormalBlock>("NormalBlock"));
  out.push_back(BlockPrefab<ObstacleBlock>("ObstacleBlock"));
  for (auto& p : ObstaclePrefabs()) out.push_back(std::move(p));
  return out;
}

}  // namespace blocks
