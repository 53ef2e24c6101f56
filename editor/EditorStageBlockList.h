// The refill panel: which blocks enter the board and their weights in percent. One row per id
// and hit points; the plain-piece (NORMAL) row cannot be removed and takes whatever the other
// rows leave of 100. Weights over 100 in total mark every row red and are kept as typed.
#pragma once

#include <vector>

#include "board/BlockInfo.h"

namespace editor {

struct StageBlockInfo {
  board::BlockInfo blockInfo;
  int _isPersent = 0;
};

class EditorStageBlockList {
 public:
  // Offers a row; nothing when a row of that id and hit points exists.
  void CreateStageBlock(blocks::EID id, blocks::EColor color, int hp, int percent, int etc);
  void BlockPersentChange(size_t row, int percent);
  // Removes a row other than the plain pieces'; false when there is no such row.
  bool DestroyStageBlock(size_t row);
  // The weights of the rows other than NORMAL exceed 100.
  bool IsRed() const { return red_; }
  const std::vector<StageBlockInfo>& Rows() const { return rows_; }
  // The table as the stage file wants it: the NORMAL row split into `blockCount` colours from RED
  // up, each weighing the row's weight divided by the count, rounded down.
  std::vector<StageBlockInfo> GetStageBlock_Debug(int blockCount) const;
  void Clear() { rows_.clear(); red_ = false; }

 private:
  void CheckPersentValue();
  std::vector<StageBlockInfo> rows_;
  bool red_ = false;
};

}  // namespace editor
