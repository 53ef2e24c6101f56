// The coarse kinds the hint search and the obstacle phase sort ids by. The id lists behind them
// are the block manager's; an id in none of them is NONE.
#pragma once

namespace blocks {

enum class EBlockKind : int {
  NONE = 0,
  NORMAL = 1,
  BOMB = 2,
  OBSTACLE = 3,
};

}  // namespace blocks
