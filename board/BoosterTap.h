// The pointer path of the in-stage boosters: while a booster is picked, a press and release on a
// board cell hands that cell's block (its cover, else its piece) to the board's booster use,
// and the press starts no drag. Installed once; it survives runtime resets.
#pragma once

namespace board {

void InstallBoosterTaps();

}  // namespace board
