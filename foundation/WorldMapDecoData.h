// The decorations of one world-map page, as parallel lists (entry i of every list is decoration
// i), and the one-record-per-decoration form the page editor works with. Lists of unequal length
// are a data error: only as many entries as every list holds are read. A decoration must sit on
// its page, be of some size and face left or right.
#pragma once

#include <string>
#include <vector>

#include "foundation/RecordReader.h"

namespace foundation {

struct MapDecoData {
  std::string spriteName;
  int SiblingIndex = 0;
  int XPosition = 0;
  int YPosition = 0;
  int XSizeDelta = 0;
  int YSizeDelta = 0;
  int XScale = 1;
};

struct WorldMapDecoData {
  int WorldMapTheme = 0;
  int WorldMapNumber = 0;
  std::vector<std::string> SpriteName;
  std::vector<int> SiblingIndex;
  std::vector<int> Deco_XPositions;
  std::vector<int> Deco_YPositions;
  std::vector<int> Deco_XSizeDeltas;
  std::vector<int> Deco_YSizeDeltas;
  std::vector<int> Deco_XScale;

  // A page's size in its own units, its origin at the middle of its lower edge.
  static constexpr int kPageWidth = 1080;
  static constexpr int kPageHeight = 2400;

  // Entries every list holds.
  int Count() const;
  bool ListsAgree() const;
  // "SpriteName 37, SiblingIndex 37, ..." for a log line.
  std::string ListLengths() const;
  MapDecoData At(int i) const;
  void Add(const MapDecoData& d);
  // Each field of decoration i that could not be drawn as a page decoration, with its value
  // ("Deco_YPositions[3] -1 lies below the page"); empty when it can.
  std::vector<std::string> EntryProblems(int i) const;
  // Drops decoration i from every list.
  void Remove(int i);
};

GQ_DATA_RECORD(MapDecoData, spriteName, SiblingIndex, XPosition, YPosition, XSizeDelta, YSizeDelta, XScale)
GQ_DATA_RECORD(WorldMapDecoData, WorldMapTheme, WorldMapNumber, SpriteName, SiblingIndex, Deco_XPositions,
               Deco_YPositions, Deco_XSizeDeltas, Deco_YSizeDeltas, Deco_XScale)

}  // namespace foundation
