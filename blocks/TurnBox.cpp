/*
 * An obstacle that flips between red and colourless; SetProperty derives from the colour whether
 * side pops and blasts reach it, so ActiveAbility applies it again after each flip.
 */
#include "blocks/TurnBox.h"

namespace blocks {

void TurnBox::SetProperty(const BlockProperty* record) {
  ObstacleBlock::SetProperty(record);
  BlockPopProperty& pop = MutableProperty().popProperty;
  if (Color() == EColor::RED) {
    pop.SidePop = true;
    pop.BombPop = true;
    SetAnimBool("Turn", true);
  } else if (Color() == EColor::NONE) {
    pop.SidePop = false;
    pop.BombPop = false;
    SetAnimBool("Turn", false);
  }
}

void TurnBox::ActiveAbility() {
  EColor next;
  if (Color() == EColor::RED) next = EColor::NONE;
  else if (Color() == EColor::NONE) next = EColor::RED;
  else return;
  Setting(next, ID(), HP(), ETC());
  // A copy, so the record passed in stays apart from the property being rewritten.
  const BlockProperty own = Property();
  SetProperty(&own);
  ApplySprite();
}

}  // namespace blocks
