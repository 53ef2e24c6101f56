#include "foundation/WorldMapDecoData.h"

#include <algorithm>

namespace foundation {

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

}  // namespace foundation
