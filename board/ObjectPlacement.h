// Puts what a stage file lists onto a freshly built board: pieces with fixed or drawn colours,
// obstacles, multi-cell objects, walls on cell edges, tunnels, rails, rope links, special start
// cells, relic targets and empty-cell marks; then fills every remaining playable cell with a
// plain piece and counts the lava and bandage totals. A record that names a cell the board does
// not have, an id nobody knows, or a template the scene lacks costs that record only: a log
// line, and the rest of the stage is set up.
#pragma once

#include <vector>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/Tile.h"

namespace foundation {
class StageMapData;
struct ObjectRecord;
}
namespace blocks {
class GameBlock;
}

namespace board {

class TileManager;
class GameTile;

class ObjectPlacement {
 public:
  explicit ObjectPlacement(TileManager& board) : board_(board) {}

  void SettingBlock(const foundation::StageMapData* record);

 private:
  void Place(const foundation::ObjectRecord& r, int index);
  void PlaceBig(const foundation::ObjectRecord& r, GameTile* cell);
  void PlaceSpecialTile(const foundation::ObjectRecord& r, GameTile* cell);
  void PlaceRelicTarget(GameTile* cell);
  void PlaceBarricade(const foundation::ObjectRecord& r, GameTile* cell);
  void PlaceTunnel(const foundation::ObjectRecord& r, GameTile* cell, bool entrance);
  void PlaceRail(const foundation::ObjectRecord& r, GameTile* cell);
  void PlaceConnection(const foundation::ObjectRecord& r, GameTile* cell);
  void PlaceBlock(const foundation::ObjectRecord& r, GameTile* cell);
  void FillPass();
  void CountSpreaders();

  // A set-up block of the id on the cell: made, set, given its rules, placed and drawn. Null
  // (with a log line) when the factory makes none.
  blocks::GameBlock* MakeOn(GameTile* cell, blocks::EID id, blocks::EColor color, int hp, int etc);
  // Clears whatever already holds the layer a new block will take.
  void FreeLayer(GameTile* cell, int depth);

  TileManager& board_;
  std::vector<CellPos> emptyMarks_;
  int stageNum_ = 0;
};

}  // namespace board
