// A 2 by 2 rainbow box: each part sits on one covered cell and faces one side, and only a side
// hit travelling that way (or a blast on its cell) removes it. Emptied, it waits on the board
// until the obstacle phase opens it into a double colour-bomb blast.
#pragma once

#include <vector>

#include "blocks/BigObject.h"
#include "blocks/BigObjectSub.h"

namespace blocks {

class SideDirectionBigObject : public BigObject {
 public:
  std::vector<BigObjectSub> subParts;

  void Setting(EColor c, board::CellPos leftTopCell, int w, int h) override;
  void SidePop(EColor popColor, board::EDirection direction, board::CellPos at) override;
  void BombPop(board::CellPos at) override;
  void Damaged();
  int ActiveParts() const;

 private:
  void Knock(BigObjectSub& part);
};

}  // namespace blocks
