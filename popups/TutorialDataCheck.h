// The checks a practice tutorial must pass before it runs, so that a faulty file can never hold
// the player on a board whose only allowed swap does nothing: every chapter needs a condition
// that can end it, its swap must start on a cell of the board toward a neighbour and make a match
// (or a pairing of specials) on the opening board, and its highlights must lie on the board.
// Each answer is one line naming the chapter's fault, empty when the chapter is sound.
#pragma once

#include <string>

#include "board/EDirection.h"
#include "board/Tile.h"
#include "popups/TutorialChapter.h"

namespace board {
class TileManager;
}

namespace popups {

class TutorialDataCheck {
 public:
  // What the chapter's own fields get wrong.
  static std::string ChapterProblem(const TutorialChapter& chapter);
  // What the chapter gets wrong against the laid-out board.
  static std::string BoardProblem(const TutorialChapter& chapter, const board::TileManager& tiles);
  // Whether swapping the piece at `from` toward `dir` would match three or pair two specials.
  static bool IsMove(const board::TileManager& tiles, board::CellPos from, board::EDirection dir);
};

}  // namespace popups
