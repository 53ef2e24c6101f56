// A 2 by 2 object of coloured parts: a match of a part's colour beside it removes that part (and
// counts it for its colour's mission), a blast removes the first part left; one part per pop step.
// Made colourless it holds one part of each of the five piece colours.
#pragma once

#include <vector>

#include "blocks/BigObject.h"
#include "blocks/BigObjectSub.h"

namespace blocks {

class SideColorBigObject : public BigObject {
 public:
  std::vector<BigObjectSub> subParts;
  bool isDamagedOnce = false;
  int aroundCount = 0;

  void Setting(EColor c, board::CellPos leftTopCell, int w, int h) override;
  void SidePop(EColor popColor, board::EDirection direction, board::CellPos at) override;
  void BombPop(board::CellPos at) override;
  void EndBomb() override { isDamagedOnce = false; }
  void Damaged();
  void Clear();
  int ActiveParts() const;

 private:
  void TakePart(BigObjectSub& part);
};

}  // namespace blocks
