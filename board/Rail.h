// One conveyor rail piece on a board cell: its stage record, the sides a block enters and leaves
// it by, and its neighbours in its conveyor.
#pragma once

#include "board/EDirection.h"
#include "board/RailOnMatrix.h"
#include <string>

#include "engine/core/GameObject.h"

namespace board {

class GameTile;

class Rail {
 public:
  engine::Handle<GameTile> tile;
  engine::Handle<engine::GameObject> object;
  RailOnMatrix railOnMatrix{};
  Rail* nextRail = nullptr;
  Rail* preRail = nullptr;
  EDirection nextDirection = EDirection::NONE;
  EDirection preDirection = EDirection::NONE;
  std::string sprite;
  bool highlighted = false;

  // Over the cell's floor, under every block.
  static constexpr int kTrackOrder = 150;

  void Setting(GameTile* cell, const RailOnMatrix& record);
  // The picture of the track between two sides of a cell ("cell.rail.UP_DOWN", "cell.rail.DOWN_LEFT").
  static std::string TrackPicture(EDirection a, EDirection b);
  void SetHighlight(bool value) { highlighted = value; }
  CellPos Matrix() const { return railOnMatrix.matrix; }
};

}  // namespace board
