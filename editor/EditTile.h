// One cell of the editor's stage model: its position, kind, drop direction and at most one
// block per depth layer. The model keeps 27 by 27 of them; the view shows 81 at a time.
#pragma once

#include <map>

#include "blocks/EDepth.h"
#include "board/BlockInfo.h"
#include "board/EDirection.h"
#include "board/ETileKind.h"
#include "board/Tile.h"

namespace editor {

struct EditTile {
  board::CellPos matrix{};
  board::ETileKind kind = board::ETileKind::VOID;
  board::EDirection drop = board::EDirection::DOWN;
  // Ordered by depth, so a cell's layers are encoded bottom layer first.
  std::map<blocks::EDepth, board::BlockInfo> blockDictionary;

  bool IsExistBlock(blocks::EDepth d) const { return blockDictionary.count(d) > 0; }
  // Adds only to an empty layer; false when the layer is taken.
  bool InputBlock(blocks::EDepth d, const board::BlockInfo& b) { return blockDictionary.emplace(d, b).second; }
  const board::BlockInfo* GetObjectOrNull(blocks::EDepth d) const {
    auto it = blockDictionary.find(d);
    return it == blockDictionary.end() ? nullptr : &it->second;
  }
  void Clear() { blockDictionary.clear(); }
};

}  // namespace editor
