// The four in-stage boosters, as the interface and the stored counts number them.
#pragma once

namespace board {

enum class EUseItem : int {
  NONE = 0,
  HAMMER = 1,
  CROSS = 2,
  BOMB = 3,
  COLOR = 4,
};

}  // namespace board
