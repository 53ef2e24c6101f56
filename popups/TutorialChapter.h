// One step of the practice tutorial as the controller plays it: what ends it, the explanation's
// term ("null" hides the text box), what is shown (dimming, character, hand), the cells lifted
// above the dimming and the one swap allowed. Made from a row of the stage's tutorial file, whose
// cells are coded x·100 + y.
#pragma once

#include <string>
#include <vector>

#include "board/EDirection.h"
#include "board/PracticeTutorial.h"
#include "board/Tile.h"

namespace foundation {
struct PracticeTutorialData;
}

namespace popups {

struct TutorialChapter {
  board::ETutorialCondition condition = board::ETutorialCondition::NONE;
  std::string explanation;
  bool isDarkBackground = false;
  bool isShowCharacter = false;
  bool isShowHand = false;
  std::vector<board::CellPos> highlightPosition;
  board::EDirection swapDirection = board::EDirection::NONE;
  board::CellPos swapPosition{};
  std::string charAnimTrigger;
  bool isTextboxDown = false;
  // The file's condition number as written, so that a value outside the three is reported.
  int conditionCode = 0;

  bool ShowsTextBox() const { return explanation != "null"; }

  static board::CellPos Decode(int code) { return {code / 100, code % 100}; }
  static TutorialChapter FromData(const foundation::PracticeTutorialData& row);
};

}  // namespace popups
