/*
 * Converts one stored tutorial row into the chapter the controller plays, and leaves an enum at
 * NONE where the row's number is out of range.
 */
#include "popups/TutorialChapter.h"

#include "foundation/PracticeTutorialData.h"

namespace popups {

TutorialChapter TutorialChapter::FromData(const foundation::PracticeTutorialData& row) {
  TutorialChapter c;
  c.conditionCode = row.condition;
  if (row.condition >= 0 && row.condition <= 2) c.condition = static_cast<board::ETutorialCondition>(row.condition);
  c.explanation = row.explanation;
  c.isShowHand = row.isShowHand;
  c.isShowCharacter = row.isShowCharacter;
  c.isDarkBackground = row.isDarkBackground;
  c.swapDirection = row.swapDirection >= 0 && row.swapDirection <= 8 ? static_cast<board::EDirection>(row.swapDirection)
                                                                       : board::EDirection::NONE;
  c.isTextboxDown = row.isTextboxDown;
  c.charAnimTrigger = row.charAnimTrigger;
  // Code 203 becomes cell (2, 3); a y of 100 or more could not be told from a larger x.
  for (int code : row.highlightPosition) c.highlightPosition.push_back(Decode(code));
  c.swapPosition = Decode(row.swapPosition);
  return c;
}

}  // namespace popups
