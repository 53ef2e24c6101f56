/*
 * Each edit changes rows_ and then runs CheckPersentValue, which recomputes the NORMAL share and
 * the red flag. Rows keep their insertion order and are addressed by index, so an index taken
 * before a removal may name another row afterwards.
 */
#include "editor/EditorStageBlockList.h"

namespace editor {

using blocks::EColor;
using blocks::EID;

void EditorStageBlockList::CreateStageBlock(EID id, EColor color, int hp, int percent, int etc) {
  for (const auto& r : rows_)
    if (r.blockInfo.ID == id && r.blockInfo.HP == hp) return;
  rows_.push_back({board::BlockInfo(id, color, hp, etc), percent});
  CheckPersentValue();
}

void EditorStageBlockList::BlockPersentChange(size_t row, int percent) {
  if (row >= rows_.size()) return;
  rows_[row]._isPersent = percent;
  CheckPersentValue();
}

bool EditorStageBlockList::DestroyStageBlock(size_t row) {
  if (row >= rows_.size() || rows_[row].blockInfo.ID == EID::NORMAL) return false;
  // The weight is zeroed and the rows rebalanced before the erase, so it returns to NORMAL: with
  // 30 and 20 beside it NORMAL holds 50, and removing the 30 makes it 80.
  rows_[row]._isPersent = 0;
  CheckPersentValue();
  rows_.erase(rows_.begin() + static_cast<long>(row));
  return true;
}

void EditorStageBlockList::CheckPersentValue() {
  int rest = 100;
  for (const auto& r : rows_)
    if (r.blockInfo.ID != EID::NORMAL) rest -= r._isPersent;
  red_ = rest < 0;
  // NORMAL keeps its last share here instead of going negative.
  if (red_) return;
  for (auto& r : rows_)
    if (r.blockInfo.ID == EID::NORMAL) r._isPersent = rest;
}

std::vector<StageBlockInfo> EditorStageBlockList::GetStageBlock_Debug(int blockCount) const {
  std::vector<StageBlockInfo> out;
  for (const auto& r : rows_) {
    if (r.blockInfo.ID != EID::NORMAL) {
      out.push_back(r);
      continue;
    }
    // A count below 1 leaves NORMAL out and avoids a division by zero.
    if (blockCount < 1) continue;
    // Only the six piece colours exist; a larger count still divides the weight by itself.
    for (int c = 0; c < blockCount && c < blocks::kPieceColorCount; ++c)
      out.push_back({board::BlockInfo(EID::NORMAL, static_cast<EColor>(c), r.blockInfo.HP, r.blockInfo.ETC),
                     r._isPersent / blockCount});
  }
  return out;
}

}  // namespace editor
