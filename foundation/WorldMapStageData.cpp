#include "foundation/WorldMapStageData.h"

#include <algorithm>

namespace foundation {

int WorldMapStageData::Count() const {
  return static_cast<int>(std::min({Stage_SortNumber.size(), Stage_XPositions.size(), Stage_YPositions.size(),
                                    Stage_XSizeDeltas.size(), Stage_YSizeDeltas.size()}));
}

bool WorldMapStageData::ListsAgree() const {
  size_t n = Stage_SortNumber.size();
  return Stage_XPositions.size() == n && Stage_YPositions.size() == n && Stage_XSizeDeltas.size() == n &&
         Stage_YSizeDeltas.size() == n;
}

MapStageData WorldMapStageData::At(int i) const {
  return {Stage_SortNumber[i], Stage_XPositions[i], Stage_YPositions[i], Stage_XSizeDeltas[i], Stage_YSizeDeltas[i]};
}

void WorldMapStageData::Add(const MapStageData& s) {
  Stage_SortNumber.push_back(s.StageSortNumber);
  Stage_XPositions.push_back(s.XPosition);
  Stage_YPositions.push_back(s.YPosition);
  Stage_XSizeDeltas.push_back(s.XSizeDelta);
  Stage_YSizeDeltas.push_back(s.YSizeDelta);
}

}  // namespace foundation
