// One stage as its file stores it: the move limit, the board shape and drop directions, the
// weighted refill table, the missions and every object on the board, all as packed decimal
// integers. The stage editor writes it and the board set-up reads it. The Decode/Encode helpers
// are the one place that knows the packing; Problems() is the check that keeps a broken file
// from reaching the board (the container then plays the base map instead).
#pragma once

#include <string>
#include <vector>

#include "foundation/RecordReader.h"

namespace foundation {

// basicBlocks entry: weight·10000 + id·10 + colour.
struct BasicBlockCode {
  int id = 0;
  int color = 0;
  int weight = 0;
};

// missions entry: count·10000 + id·10 + colour.
struct MissionCode {
  int count = 0;
  int id = 0;
  int color = 0;
};

// tiles entry: kind + 10·direction (the direction pieces fall out of the cell).
struct TileCode {
  int kind = 0;
  int direction = 0;
};

// multimapOrder entry: mx·10 + my.
struct SubMapCode {
  int mx = 0;
  int my = 0;
};

// One object record, from the three parallel arrays.
struct ObjectRecord {
  int x = 0;
  int y = 0;
  int id = 0;
  int etc = 0;
  int color = 0;
  int hp = 0;
};

class StageMapData {
 public:
  static constexpr int kSubMapCells = 9;

  int stageNum = 0;
  int moveCount = 0;
  int mapSize = 0;
  std::vector<int> basicBlocks;
  std::vector<int> multimapOrder;
  std::vector<int> tiles;
  std::vector<int> missions;
  std::vector<int> object_XY;
  std::vector<int> object_EtcID;
  std::vector<int> object_ColorHp;

  // Board shape from mapSize.
  int SubMapsAcross() const { return mapSize / 10; }
  int SubMapsDown() const { return mapSize % 10; }
  int Width() const { return kSubMapCells * SubMapsAcross(); }
  int Height() const { return kSubMapCells * SubMapsDown(); }
  int TileCount() const { return Width() * Height(); }
  // The tiles entry of cell (x, y); -1 outside the board or past the end of the array.
  int TileAt(int x, int y) const;

  // Object records to read: up to the shortest of the three arrays, stopping at the first -1.
  int ObjectCount() const;
  ObjectRecord ObjectAt(int i) const;
  // Missions without the empty (-1) slots.
  std::vector<MissionCode> Missions() const;
  std::vector<BasicBlockCode> BasicBlocks() const;

  // What makes this record unplayable, each naming its field ("tiles (80 of 81 entries)");
  // empty for a sound record. The editor keeps a stage that has no mission yet (the game still
  // refuses to play it), so it asks without that check.
  std::vector<std::string> Problems(bool needMission = true) const;

  static BasicBlockCode DecodeBasicBlock(int v) { return {(v % 10000) / 10, (v % 10000) % 10, v / 10000}; }
  static int EncodeBasicBlock(int id, int color, int weight) { return weight * 10000 + id * 10 + color; }
  static MissionCode DecodeMission(int v) { return {v / 10000, (v % 10000) / 10, (v % 10000) % 10}; }
  static int EncodeMission(int count, int id, int color) { return count * 10000 + id * 10 + color; }
  static TileCode DecodeTile(int v) { return {v % 10, v / 10}; }
  static int EncodeTile(int kind, int direction) { return kind + 10 * direction; }
  static SubMapCode DecodeSubMap(int v) { return {v / 10, v % 10}; }
  static int EncodeSubMap(int mx, int my) { return mx * 10 + my; }
  // Cells (object_XY, tutorial highlights, tunnel partners): x·100 + y.
  static int EncodeCell(int x, int y) { return x * 100 + y; }
  static ObjectRecord DecodeObject(int xy, int etcId, int colorHp) {
    return {xy / 100, xy % 100, etcId % 1000, etcId / 1000, colorHp / 100, colorHp % 100};
  }
  static int EncodeEtcID(int id, int etc) { return id + etc * 1000; }
  static int EncodeColorHp(int color, int hp) { return hp + color * 100; }
};

// The type stage files are written under; it carries no stage content of its own.
struct StageMapDataList {
  std::vector<StageMapData> stageMapDatas;
};

GQ_DATA_RECORD(StageMapData, stageNum, moveCount, mapSize, basicBlocks, multimapOrder, tiles, missions, object_XY,
               object_EtcID, object_ColorHp)
GQ_DATA_RECORD(StageMapDataList, stageMapDatas)

}  // namespace foundation
