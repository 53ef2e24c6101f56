// The plain coloured piece and the six specials. What a match and a blast do to a piece, how it
// falls into the next cell and how it slides along a rail; the blasts themselves and the colour
// bomb's firing live with the blast code.
#pragma once

#include "blocks/GameBlock.h"

namespace blocks {

class NormalBlock : public GameBlock {
 public:
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<NormalBlock>(*this); }
  void SetTile(Tile* tile) override;
  void Pop(bool isShowParticle) override;
  void Attacked(int damage, bool isShowParticle) override;
  void BombPop() override;
  bool Drop(Tile* targetTile) override;
  bool Move(Tile* targetTile) override;

  // Takes the piece off the board: out of its cell, counted for missions, back to the pool.
  void Destroy();
};

}  // namespace blocks
