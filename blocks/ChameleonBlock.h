// A chameleon: an obstacle on the piece layer that takes a new colour after every move. While it
// is still a chameleon a match of its colour pops it like a piece; once a colour bomb's bolt has
// made it a special it blasts like one. Its colour change holds the board until the clip ends.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class ChameleonBlock : public ObstacleBlock {
 public:
  bool isFirst = true;
  EColor shownColor = EColor::NONE;
  EColor nextColor = EColor::NONE;

  void Setting(EColor color, EID id, int hp, int etc) override;
  void ApplySprite() override;
  void Pop(bool isShowParticle) override;
  void BombPop() override;
  void ActiveAbility() override;
  void ChameleonAnimInit();
  void ChameleonAnimEnd();
  // A chameleon cleared mid-change still releases the board.
  void Clear() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  bool IsSpecialId() const;
  bool changing_ = false;
};

}  // namespace blocks
