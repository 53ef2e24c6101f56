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
  // Sends `eventName` to this block's object once `seconds` have passed, standing in for the
  // clip event when the template has no animator that fires it.
  void FireClipEvent(float seconds, std::string eventName);
};

}  // namespace blocks
