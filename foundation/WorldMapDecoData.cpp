/*
 * Converts between the parallel lists of a world-map page and single decoration records, and
 * checks that the lists and their values are usable. Count gives the range of indexes that At and
 * EntryProblems may be asked for; ListsAgree and ListLengths tell whether entries were left out
 * and which list is at fault. Add and Remove change all seven lists together, because position
 * alone ties a decoration's values to each other.
 */
#include "foundation/WorldMapDecoData.h"

#include <algorithm>
#include <string>

namespace foundation {

// The shortest list decides: with 37 names but 36 scales the answer is 36, and the last name is
// left unread.
int WorldMapDecoData::Count() const {
  return static_cast<int>(std::min({SpriteName.size(), SiblingIndex.size(), Deco_XPositions.size(),
                                    Deco_YPositions.size(), Deco_XSizeDeltas.size(), Deco_YSizeDeltas.size(),
                                    Deco_XScale.size()}));
}

bool WorldMapDecoData::ListsAgree() const {
  size_t n = SpriteName.size();
  return SiblingIndex.size() == n && Deco_XPositions.size() == n && Deco_YPositions.size() == n &&
         Deco_XSizeDeltas.size() == n && Deco_YSizeDeltas.size() == n && Deco_XScale.size() == n;
}

std::string WorldMapDecoData::ListLengths() const {
  return "SpriteName " + std::to_string(SpriteName.size()) + ", SiblingIndex " + std::to_string(SiblingIndex.size()) +
         ", Deco_XPositions " + std::to_string(Deco_XPositions.size()) + ", Deco_YPositions " +
         std::to_string(Deco_YPositions.size()) + ", Deco_XSizeDeltas " + std::to_string(Deco_XSizeDeltas.size()) +
         ", Deco_YSizeDeltas " + std::to_string(Deco_YSizeDeltas.size()) + ", Deco_XScale " +
         std::to_string(Deco_XScale.size());
}

// Does no bounds check of its own, so i must lie in 0 to Count() - 1.
MapDecoData WorldMapDecoData::At(int i) const {
  return {SpriteName[i],       SiblingIndex[i],     Deco_XPositions[i], Deco_YPositions[i],
          Deco_XSizeDeltas[i], Deco_YSizeDeltas[i], Deco_XScale[i]};
}

void WorldMapDecoData::Add(const MapDecoData& d) {
  SpriteName.push_back(d.spriteName);
  SiblingIndex.push_back(d.SiblingIndex);
  Deco_XPositions.push_back(d.XPosition);
  Deco_YPositions.push_back(d.YPosition);
  Deco_XSizeDeltas.push_back(d.XSizeDelta);
  Deco_YSizeDeltas.push_back(d.YSizeDelta);
  Deco_XScale.push_back(d.XScale);
}

std::vector<std::string> WorldMapDecoData::EntryProblems(int i) const {
  std::vector<std::string> out;
  auto check = [&](const char* list, int value, int lo, int hi, const char* what) {
    if (value < lo || value > hi)
      out.push_back(std::string(list) + "[" + std::to_string(i) + "] " + std::to_string(value) + " " + what);
  };
  // Reads the entry through At, so the same index range applies here.
  const MapDecoData d = At(i);
  if (d.spriteName.empty()) out.push_back("SpriteName[" + std::to_string(i) + "] is empty");
  check("SiblingIndex", d.SiblingIndex, 0, 9999, "is no drawing place (0 to 9999)");
  // The origin is at the middle of the lower edge, so x runs from -540 to 540 and y from 0 to
  // 2400; both ends are allowed. The checks look at the position alone, not at whether the size
  // carries the picture over the edge.
  check("Deco_XPositions", d.XPosition, -kPageWidth / 2, kPageWidth / 2, "lies beside the page");
  check("Deco_YPositions", d.YPosition, 0, kPageHeight, d.YPosition < 0 ? "lies below the page" : "lies above the page");
  check("Deco_XSizeDeltas", d.XSizeDelta, 1, kPageWidth, "is no width on the page");
  check("Deco_YSizeDeltas", d.YSizeDelta, 1, kPageHeight, "is no height on the page");
  if (d.XScale != 1 && d.XScale != -1)
    out.push_back("Deco_XScale[" + std::to_string(i) + "] " + std::to_string(d.XScale) + " is neither 1 nor -1");
  return out;
}

// Each list is checked for itself, so an index past Count() still trims the lists long enough to
// hold it. The index must not be negative, as only the upper end is tested.
void WorldMapDecoData::Remove(int i) {
  for (auto* list : {&SiblingIndex, &Deco_XPositions, &Deco_YPositions, &Deco_XSizeDeltas, &Deco_YSizeDeltas,
                     &Deco_XScale})
    if (i < static_cast<int>(list->size())) list->erase(list->begin() + i);
  if (i < static_cast<int>(SpriteName.size())) SpriteName.erase(SpriteName.begin() + i);
}

}  // namespace foundation
