// What the stage rules ask of the practice tutorial that some stages open with: set it up for
// the stage, start it, tell it which condition the player met, end it, hide its hand while a move
// resolves, and read the one swap it allows. The tutorial itself (its dimming, highlights, hand,
// text box and character) lives in a higher folder, which fills this in and hands it to the
// stage rules; the board never sees more of it than this.
#pragma once

#include "board/EDirection.h"
#include "board/Tile.h"

namespace board {

// What ends a step of the practice tutorial.
enum class ETutorialCondition : int { NONE = 0, SWAP = 1, TOUCH = 2 };

class PracticeTutorial {
 public:
  virtual ~PracticeTutorial() = default;

  // Once per stage, before the board is laid out: reads the stage's chapters.
  virtual void Init() = 0;
  // Shows the tutorial and enters its current chapter; nothing without chapters.
  virtual void TutorialStart() = 0;
  // Whether the tutorial will run (it has chapters that passed their checks).
  virtual bool HasChapters() const = 0;
  virtual void ConditionClear(ETutorialCondition condition) = 0;
  virtual void Exit() = 0;
  virtual void EndTutorial() = 0;
  virtual void HideHand() = 0;
  virtual void CloseHighlight() = 0;
  virtual void SetHandStatusExternal(bool value) = 0;
  // The tutorial is showing (its object is active).
  virtual bool IsActive() const = 0;

  virtual ETutorialCondition Condition() const = 0;
  virtual EDirection SwapDirection() const = 0;
  virtual CellPos SwapPosition() const = 0;
};

}  // namespace board
