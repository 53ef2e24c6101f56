#include "blocks/Fizz.h"

#include "board/GameTile.h"
#include "presentation/AnimationManager.h"

namespace blocks {

using presentation::AnimationManager;

void Fizz::Init() {
  ObstacleBlock::Init();
  isBomb = false;
}

bool Fizz::Arm() {
  if (HP() != 1 || !GetTile()) return false;
  isBomb = true;
  ++AnimationManager::AnimCount;
  PlayClip("Destroy", "ActiveBomb");
  return true;
}

void Fizz::SidePop(EColor color, EDirection direction) {
  if (isBomb || HP() <= 0) return;
  if (!Arm()) ObstacleBlock::SidePop(color, direction);
}

void Fizz::BombPop() {
  if (isBomb || HP() <= 0) return;
  if (!Arm()) ObstacleBlock::BombPop();
}

void Fizz::ActiveBomb() {
  if (!isBomb) return;
  isBomb = false;
  if (AnimationManager::AnimCount > 0) --AnimationManager::AnimCount;
  if (board::GameTile* cell = GetTile()) {
    cell->RegisterBombPop(this);
    // Its own last hit point goes by the generic blast hit; a cell already hit in this pop step
    // keeps its mark, and the fizz leaves all the same.
    IsBombed = false;
    ObstacleBlock::BombPop();
    if (GetTile()) Destroy();
  }
}

void Fizz::Clear() {
  if (isBomb) {
    isBomb = false;
    if (AnimationManager::AnimCount > 0) --AnimationManager::AnimCount;
  }
  ObstacleBlock::Clear();
}

bool Fizz::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "ActiveBomb") {
    ActiveBomb();
    return true;
  }
  return ObstacleBlock::OnMessage(name, arg);
}

}  // namespace blocks
