// The play scene's turn machine: the one owner of the current turn state and the one way the rest
// of the program changes it. Every frame it runs the current state's Update. It also plugs the
// camera's end-of-move hand-over into the turn: the board is resolved again in the new window.
#pragma once

#include <string>

#include "board/LogicState.h"
#include "board/StateMachine.h"
#include "foundation/Singleton.h"

namespace board {

class LogicManager : public Singleton<LogicManager> {
 public:
  // The name last shown, when the scene shows one (its on-screen label's text).
  std::string stateName;

  // Starts a stage: a fresh set-up state.
  void Init();
  // Takes ownership of the state; null is ignored.
  void ChangeLogicState(LogicState* logicState);
  void Clear();
  const char* GetStateName() const { return _stateMachine.GetStateName(); }
  LogicState* GetCurrentState() const { return _stateMachine.GetCurrentState(); }
  StateMachine& Machine() { return _stateMachine; }

  // Changes the state through the scene's manager; without one the state is dropped.
  static void Request(LogicState* logicState);
  // The skip rule of the resolving states: after the player skipped the bonus they hand the
  // board straight to the idle state. True when it did so.
  static bool HandOverOnSkip();

  void Awake() override;
  void Update() override;

 private:
  StateMachine _stateMachine;
  const char* shownName_ = nullptr;  // the name stateName was last copied from
};

}  // namespace board
