// A block's rules: the layer it lies on, how it moves and what pops or breaks it. The game data
// keeps one shared record per obstacle id, built from the obstacle rules; every block copies it
// into its own record, so changing one block's rules (a colour bomb dropping Break, a turn box
// switching) never touches another block. Ids without a record get Default().
#pragma once

#include "blocks/EDepth.h"

namespace blocks {

struct BlockMoveProperty {
  bool Swap = false;
  bool Drop = false;
  bool AnotherDrop = false;
  bool AnotherSwap = false;
  bool operator==(const BlockMoveProperty&) const = default;
};

struct BlockPopProperty {
  bool SidePop = false;
  bool SideBombPop = false;
  bool ColorPop = false;
  bool BombPop = false;
  bool Break = false;
  bool AnotherPop = false;
  bool SideColorPop = false;
  bool AntiBomb = false;
  bool operator==(const BlockPopProperty&) const = default;
};

struct BlockProperty {
  EDepth depth = EDepth::NORMAL;
  BlockMoveProperty moveProperty;
  BlockPopProperty popProperty;

  bool operator==(const BlockProperty&) const = default;

  // The rules of plain pieces and specials, which have no obstacle row: on the piece layer, they
  // swap, fall, match and break.
  static BlockProperty Default() {
    BlockProperty p;
    p.depth = EDepth::NORMAL;
    p.moveProperty = {true, true, true, true};
    p.popProperty.ColorPop = true;
    p.popProperty.BombPop = true;
    p.popProperty.Break = true;
    p.popProperty.AnotherPop = true;
    return p;
  }
};

}  // namespace blocks
