/*
 * Init clears the hit mark, so a reused creator starts unmarked.
 */
#include "blocks/ObLavaCreator.h"

namespace blocks {

void ObLavaCreator::Init() {
  ObstacleBlock::Init();
  IsDamaged = false;
}

}  // namespace blocks
