// The base of every turn state. A state polls the other managers in Update and asks the turn
// machine for the next state when its condition holds; it never waits on an event. Every change
// makes a fresh object, so whatever a visit keeps (flags, timers, the hint) starts anew each time.
#pragma once

namespace board {

class LogicState {
 public:
  virtual ~LogicState() = default;
  virtual void Enter() = 0;
  virtual void Update() = 0;
  virtual void Exit() = 0;
  // Null until the state's own Enter has named it.
  const char* GetStateName() const { return STATE_NAME; }

 protected:
  const char* STATE_NAME = nullptr;
  float StateTime = 0;
};

}  // namespace board
