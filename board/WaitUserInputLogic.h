// The idle board between moves. On entry it decides whether the stage is won, whether the next
// sub-map is due, whether a move exists (else it shuffles) and whether the moves are gone; while
// it runs it accepts the player's finished swap (spending a move only for a match or a pair of
// specials), shows the hint after 3 s and the gravity arrows, and in auto-play makes the hint's
// move itself.
#pragma once

#include <optional>
#include <vector>

#include "board/LogicState.h"
#include "blocks/HintInfo.h"
#include "engine/core/GameObject.h"

namespace board::LogicStates {

class WaitUserInputLogic : public LogicState {
 public:
  static constexpr float kHintDelay = 3.f;

  bool isShuffle = true;
  bool isVictoryWait = false;
  bool isFailWait = false;
  bool isHintShow = false;
  std::vector<engine::Handle<engine::GameObject>> _hintParticles;
  std::optional<blocks::HintInfo> hintInfo;
  float gravityTime = 0;
  float grav_offset = 7.f;
  // How often the hint was shown in this visit (the dump and tests read it).
  int hintShown = 0;

  void Enter() override;
  void Update() override;
  void Exit() override;

 private:
  void ShowHint();
  // The outline round the hinted pieces: a marker on each side that borders no other of them.
  void OutlineHint();
  void PlayHintMove();
  bool HandleShuffleEnd();
  void HandleSwap();
};

}  // namespace board::LogicStates
