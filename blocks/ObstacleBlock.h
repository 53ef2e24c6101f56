// The generic obstacle, and the base of every obstacle class: a block whose behaviour is driven
// by its copy of its rules and its hit points. Every id with a rules row and no class of its own
// is one of these; the hits and removal that the obstacle code refines start from here.
#pragma once

#include "blocks/GameBlock.h"

namespace blocks {

class ObstacleBlock : public GameBlock {
 public:
  void SetTile(Tile* tile) override;
  bool Drop(Tile* targetTile) override;
  bool Move(Tile* targetTile) override;
  void Remove() override;

  // Out of its cell, counted, back to the pool.
  void Destroy();

  // Obstacles: the generic obstacle's answers to hits, shared by every obstacle class.
  void Pop(bool isShowParticle) override;
  void Attacked(int damage, bool isShowParticle) override;
  void BombPop() override;
  void SidePop(EColor color, EDirection direction) override;
  void BombSidePop() override;
  // Starts the clip behind animator trigger `trigger`, whose event `eventName` ends it; without
  // such a clip the event is sent at once.
  void PlayClip(const char* trigger, const char* eventName);
};

}  // namespace blocks
