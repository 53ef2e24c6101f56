// A bomb creator: worn down by hits to its last hit point, the next hit makes it fire bolts at up
// to three plain pieces, which become line specials; then it is back at full strength. While the
// bolts fly the board waits on the colour-bomb counter.
#pragma once

#include <vector>

#include "blocks/ObstacleBlock.h"

namespace blocks {

class ObBombCreator : public ObstacleBlock {
 public:
  static constexpr int kFullHp = 4;
  static constexpr float kBoltSeconds = 0.4f;
  bool isActive = false;
  // Pieces converted by the last firing (for tests and the dump).
  int lastConverted = 0;

  void Init() override;
  void SidePop(EColor color, EDirection direction) override;
  void BombPop() override;
  void Clear() override;
  void ActiveAbility() override;

 private:
  engine::Routine AbilityRoutine();
};

}  // namespace blocks
