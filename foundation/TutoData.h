// The tutorial index "PracticeTutorialData": which stage starts which in-board tutorial. The
// tutorial's steps live in their own file, "PTutoData/TUTO" + the id in four digits.
#pragma once

#include <vector>

#include "foundation/RecordReader.h"

namespace foundation {

struct TutoData {
  int id = 0;
  int stage = 0;
};

struct TutoDataList {
  std::vector<TutoData> tutoDatas;
};

GQ_DATA_RECORD(TutoData, id, stage)
GQ_DATA_RECORD(TutoDataList, tutoDatas)

}  // namespace foundation
