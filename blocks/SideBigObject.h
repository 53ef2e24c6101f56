// A 2 by 2 crate that loses one part per pop step, whatever hits it, and clears (counting for its
// mission) once every part is gone. While a part plays its damage clip the pop state waits.
#pragma once

#include <vector>

#include "blocks/BigObject.h"
#include "blocks/BigObjectSub.h"

namespace blocks {

class SideBigObject : public BigObject {
 public:
  static constexpr int kParts = 4;
  std::vector<BigObjectSub> subParts;
  bool isDamagedOnce = false;
  bool isRemove = false;

  void Setting(EColor c, board::CellPos leftTopCell, int w, int h) override;
  void SidePop(EColor popColor, board::EDirection direction, board::CellPos at) override;
  void BombPop(board::CellPos at) override;
  void EndBomb() override { isDamagedOnce = false; }
  void Damaged();
  void Clear();
  int ActiveParts() const;
  void Update() override;
  bool WantsUpdate() const override { return true; }
};

}  // namespace blocks
