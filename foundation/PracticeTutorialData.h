// One step (chapter) of an in-board tutorial, and the script of one tutorial, in play order.
// Cells are x·100 + y; an explanation of "null" hides the text box.
#pragma once

#include <string>
#include <vector>

#include "foundation/RecordReader.h"

namespace foundation {

struct PracticeTutorialData {
  int condition = 0;  // ETutorialCondition: 0 none, 1 swap, 2 touch
  std::string explanation;
  bool isDarkBackground = false;
  bool isShowCharacter = false;
  bool isShowHand = false;
  std::vector<int> highlightPosition;
  int swapDirection = 0;  // as EDirection: 0 up, 1 left, 2 right, 3 down
  int swapPosition = 0;
  int charPosition = 0;
  std::string charAnimTrigger;
  bool isTextboxDown = false;

  bool ShowsTextBox() const { return explanation != "null"; }
  // Each field the tutorial could not follow, with its value ("swapDirection 9 is no direction").
  std::vector<std::string> Problems() const;
};

struct PracticeTutorialDataList {
  std::vector<PracticeTutorialData> pracTutoDatas;
};

GQ_DATA_RECORD(PracticeTutorialData, condition, explanation, isDarkBackground, isShowCharacter, isShowHand,
               highlightPosition, swapDirection, swapPosition, charPosition, charAnimTrigger, isTextboxDown)
GQ_DATA_RECORD(PracticeTutorialDataList, pracTutoDatas)

}  // namespace foundation
