// The stage buttons of one world-map page, as parallel lists (entry i of every list is button
// i), and the one-record-per-button form the page editor works with. Lists of unequal length
// are a data error: only as many entries as every list holds are read.
#pragma once

#include <string>
#include <vector>

#include "foundation/RecordReader.h"

namespace foundation {

struct MapStageData {
  int StageSortNumber = 0;
  int XPosition = 0;
  int YPosition = 0;
  int XSizeDelta = 0;
  int YSizeDelta = 0;
};

struct WorldMapStageData {
  int WorldMapTheme = 0;
  int WorldMapNumber = 0;
  std::vector<int> Stage_SortNumber;
  std::vector<int> Stage_XPositions;
  std::vector<int> Stage_YPositions;
  std::vector<int> Stage_XSizeDeltas;
  std::vector<int> Stage_YSizeDeltas;

  int Count() const;
  bool ListsAgree() const;
  // "Stage_SortNumber 20, Stage_XPositions 20, ..." for a log line.
  std::string ListLengths() const;
  MapStageData At(int i) const;
  void Add(const MapStageData& s);
  // Each field of button i that could not be laid out as a stage button on the page, with its
  // value; empty when it can.
  std::vector<std::string> EntryProblems(int i) const;
  // Drops button i from every list.
  void Remove(int i);
};

GQ_DATA_RECORD(MapStageData, StageSortNumber, XPosition, YPosition, XSizeDelta, YSizeDelta)
GQ_DATA_RECORD(WorldMapStageData, WorldMapTheme, WorldMapNumber, Stage_SortNumber, Stage_XPositions,
               Stage_YPositions, Stage_XSizeDeltas, Stage_YSizeDeltas)

}  // namespace foundation
