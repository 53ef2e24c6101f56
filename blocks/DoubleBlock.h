// A double block: two hit points that come back after a move in which it was not hit, so it must
// be broken with two hits in one move (or a move apart only if nothing heals it in between).
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class DoubleBlock : public ObstacleBlock {
 public:
  bool isDamage = false;
  void Init() override;
  void Attacked(int damage, bool isShowParticle) override;
  void ActiveAbility() override;
};

}  // namespace blocks
