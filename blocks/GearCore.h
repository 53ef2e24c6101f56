// The centre of a gear: tapping it reverses the gear's turn. It is never dragged like a piece and
// the tap costs no move.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class Gear;

class GearCore : public ObstacleBlock {
 public:
  engine::Handle<Gear> gear;
  void SettingGear(Gear* g);
  void Tap();
  void OnMouseDown() override;
  void OnMouseDrag() override {}
};

}  // namespace blocks
