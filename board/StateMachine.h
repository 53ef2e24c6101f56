// Holds the current turn state. A change exits the old state, makes the new one current and only
// then enters it, so an Enter may itself ask for a change, which completes inside that Enter.
// A state that stops being current may still be running its own Enter or Update further up the
// stack, so it is kept alive until the outermost call of the machine returns.
#pragma once

#include <memory>
#include <vector>

#include "board/LogicState.h"

namespace board {

class StateMachine {
 public:
  StateMachine() = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;
  ~StateMachine();

  // Exactly as ChangeState.
  void Init(LogicState* initState) { ChangeState(initState); }
  // Takes ownership; null is ignored.
  void ChangeState(LogicState* newState);
  void Update();
  void Clear();
  const char* GetStateName() const { return current_ ? current_->GetStateName() : nullptr; }
  LogicState* GetCurrentState() const { return current_.get(); }
  // Changes made so far; a run that sees it stand still knows the turn is stuck.
  unsigned long long ChangeCount() const { return changes_; }
  // Plain store: no Enter or Exit runs.
  void Set_CurrentState(LogicState* state);

 private:
  struct Depth {
    explicit Depth(StateMachine& m) : m(m) { ++m.depth_; }
    ~Depth();
    StateMachine& m;
  };
  void Retire();

  std::unique_ptr<LogicState> current_;
  std::vector<std::unique_ptr<LogicState>> retired_;
  int depth_ = 0;
  unsigned long long changes_ = 0;
};

}  // namespace board
