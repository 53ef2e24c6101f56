// One row of the obstacle rules resource "BlockData": a block id by name, the layer it lies on by
// name, and its twelve move and pop flags. The rows become the shared BlockProperty records the
// container hands to every place that makes a block; a flag a row leaves out is false.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "blocks/BlockProperty.h"
#include "blocks/EID.h"
#include "foundation/RecordReader.h"

namespace foundation {

struct ObstacleData {
  std::string id;
  std::string depth;
  bool swap = false;
  bool drop = false;
  bool colorPop = false;
  bool bombPop = false;
  bool sidePop = false;
  bool sideColorPop = false;
  bool sideBombPop = false;
  bool isBreak = false;
  bool AnotherDrop = false;
  bool AnotherPop = false;
  bool AnotherSwap = false;
  bool AntiBomb = false;

  // The rules of the row with every flag it does not set false (the depth must already parse).
  blocks::BlockProperty ToBlockProperty(blocks::EDepth parsedDepth) const;
};

struct ObstacleDataList {
  std::vector<ObstacleData> obstacleDatas;

  // The rules by id, first row of an id winning. A row whose id or depth names no value is
  // skipped with a log line naming source, row and field; so is an id that is never a block
  // on its own (NONE), and a row with a field the reader could not take (listed in problems,
  // already logged). A flag the row leaves out reads as false (and is logged by the loader).
  std::map<blocks::EID, blocks::BlockProperty> ToProperties(const std::string& source,
                                                            const std::vector<std::string>& problems = {}) const;
};

GQ_DATA_RECORD(ObstacleData, id, depth, swap, drop, colorPop, bombPop, sidePop, sideColorPop, sideBombPop, isBreak,
               AnotherDrop, AnotherPop, AnotherSwap, AntiBomb)
GQ_DATA_RECORD(ObstacleDataList, obstacleDatas)

}  // namespace foundation
