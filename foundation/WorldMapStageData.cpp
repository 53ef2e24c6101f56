/*
 * Does for a page's stage buttons what WorldMapDecoData does for its decorations: it turns five
 * parallel lists into records and back, and reports lengths and values that do not fit. A caller
 * takes Count as the limit, then reads entries with At or has them checked by EntryProblems. The
 * page size comes from WorldMapDecoData, so buttons and decorations are held to the same bounds.
 */
#include "foundation/WorldMapStageData.h"

#include <algorithm>

#include "foundation/WorldMapDecoData.h"

namespace foundation {

// Stops at the shortest list, so that At can read all five lists for every index below the result.
int WorldMapStageData::Count() const {
  return static_cast<int>(std::min({Stage_SortNumber.size(), Stage_XPositions.size(), Stage_YPositions.size(),
                                    Stage_XSizeDeltas.size(), Stage_YSizeDeltas.size()}));
}

bool WorldMapStageData::ListsAgree() const {
  size_t n = Stage_SortNumber.size();
  return Stage_XPositions.size() == n && Stage_YPositions.size() == n && Stage_XSizeDeltas.size() == n &&
         Stage_YSizeDeltas.size() == n;
}

std::string WorldMapStageData::ListLengths() const {
  return "Stage_SortNumber " + std::to_string(Stage_SortNumber.size()) + ", Stage_XPositions " +
         std::to_string(Stage_XPositions.size()) + ", Stage_YPositions " + std::to_string(Stage_YPositions.size()) +
         ", Stage_XSizeDeltas " + std::to_string(Stage_XSizeDeltas.size()) + ", Stage_YSizeDeltas " +
         std::to_string(Stage_YSizeDeltas.size());
}

// Indexes the lists unchecked; i must be at least 0 and below Count().
MapStageData WorldMapStageData::At(int i) const {
  return {Stage_SortNumber[i], Stage_XPositions[i], Stage_YPositions[i], Stage_XSizeDeltas[i], Stage_YSizeDeltas[i]};
}

// Appends to all five lists. If their lengths already differ, the new values land at different
// indexes and do not form one entry, so ListsAgree should hold first.
void WorldMapStageData::Add(const MapStageData& s) {
  Stage_SortNumber.push_back(s.StageSortNumber);
  Stage_XPositions.push_back(s.XPosition);
  Stage_YPositions.push_back(s.YPosition);
  Stage_XSizeDeltas.push_back(s.XSizeDelta);
  Stage_YSizeDeltas.push_back(s.YSizeDelta);
}

// Gathers all problems instead of stopping at the first. A default record gives three: stage
// number 0 and both sizes 0 lie below their minimum of 1, while position 0, 0 is on the page.
std::vector<std::string> WorldMapStageData::EntryProblems(int i) const {
  constexpr int kWidth = WorldMapDecoData::kPageWidth, kHeight = WorldMapDecoData::kPageHeight;
  std::vector<std::string> out;
  auto check = [&](const char* list, int value, int lo, int hi, const char* what) {
    if (value < lo || value > hi)
      out.push_back(std::string(list) + "[" + std::to_string(i) + "] " + std::to_string(value) + " " + what);
  };
  const MapStageData s = At(i);
  check("Stage_SortNumber", s.StageSortNumber, 1, 9999, "is no stage number");
  check("Stage_XPositions", s.XPosition, -kWidth / 2, kWidth / 2, "lies beside the page");
  check("Stage_YPositions", s.YPosition, 0, kHeight, s.YPosition < 0 ? "lies below the page" : "lies above the page");
  check("Stage_XSizeDeltas", s.XSizeDelta, 1, kWidth, "is no width on the page");
  check("Stage_YSizeDeltas", s.YSizeDelta, 1, kHeight, "is no height on the page");
  return out;
}

// Later buttons move down by one, so indexes held by a caller from before are stale. A list too
// short to hold i is left as it is; i must not be negative.
void WorldMapStageData::Remove(int i) {
  for (auto* list : {&Stage_SortNumber, &Stage_XPositions, &Stage_YPositions, &Stage_XSizeDeltas, &Stage_YSizeDeltas})
    if (i < static_cast<int>(list->size())) list->erase(list->begin() + i);
}

}  // namespace foundation
