// The move the hint search settled on: moveBlock swapped toward moveBlockDirection, which
// exchanges it with centerBlock. For a pair of specials `combine` names the pairing; for a
// shape move `eItem` names the special it makes (NONE for a plain three). `blocks` are the pieces
// the idle state outlines. The record refers to live blocks only until the board changes.
#pragma once

#include <vector>

#include "blocks/ECombine.h"
#include "blocks/EItem.h"
#include "board/EDirection.h"
#include "engine/core/Object.h"

namespace blocks {

class GameBlock;

struct HintInfo {
  // Left at 0 for a pair of specials, as the search leaves it.
  EItem eItem = static_cast<EItem>(0);
  ECombine combine = ECombine::NONE;
  engine::Handle<GameBlock> centerBlock;
  board::EDirection centerBlockDirection = board::EDirection::NONE;
  engine::Handle<GameBlock> moveBlock;
  board::EDirection moveBlockDirection = board::EDirection::NONE;
  std::vector<engine::Handle<GameBlock>> blocks;
};

}  // namespace blocks
