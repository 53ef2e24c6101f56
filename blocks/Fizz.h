// A fizz: on its last hit point the next hit arms it; its destroy clip then sets off a blast over
// the eight cells around it and removes it. The board waits for the clip.
#pragma once

#include "blocks/ObstacleBlock.h"

namespace blocks {

class Fizz : public ObstacleBlock {
 public:
  bool isBomb = false;
  void Init() override;
  void SidePop(EColor color, EDirection direction) override;
  void BombPop() override;
  void Clear() override;
  void ActiveBomb();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  // Arms the fizz; false when it was not at its last hit point.
  bool Arm();
};

}  // namespace blocks
