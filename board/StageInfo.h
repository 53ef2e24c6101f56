// What the stage being played asks for: its move limit, the weighted table that new pieces are
// drawn from, and its missions. Made fresh at every stage start by the stage manager, read by
// the board set-up and the refill.
#pragma once

#include <utility>
#include <vector>

#include "board/BlockInfo.h"
#include "board/MissionKind.h"

namespace board {

class StageInfo {
 public:
  using Entry = std::pair<BlockInfoRef, float>;

  int stageNumber = 0;
  int moveCount = 0;

  // Adds the entry unless that same record is already a key.
  void AddBasicBlock(const BlockInfoRef& info, float percent);
  void AddMissions(const MissionKindRef& mission);
  // The tables themselves, in the order entries were added.
  std::vector<Entry>& GetBlocks() { return basicBlocks_; }
  std::vector<MissionKindRef>& GetMissions() { return missions_; }
  void ClearBasicBlock() { basicBlocks_.clear(); }

  // Distinct colours among the NORMAL entries, weight 0 included.
  int GetColorCount() const;
  // A new record drawn by weight, or null for an empty table. Pieces, specials and the
  // coloured obstacles get a colour of the table's plain pieces; time bombs get their countdown.
  BlockInfoRef GetRandomBlock() const;

  // Turns a time bomb counts down from on a stage of that many moves.
  static int TimeBombCountdown(int moveCount);

 private:
  // The n-th distinct colour among the NORMAL entries, in the table's order (NONE past the last).
  blocks::EColor NthColor(int n) const;

  std::vector<Entry> basicBlocks_;
  std::vector<MissionKindRef> missions_;
};

}  // namespace board
