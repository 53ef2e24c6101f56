/*
 * Swaps turn states and puts off their deletion: each call that retires or runs a state holds a
 * Depth, and the last one to unwind empties retired_.
 */
#include "board/StateMachine.h"

namespace board {

StateMachine::~StateMachine() = default;

StateMachine::Depth::~Depth() {
  if (--m.depth_ == 0) m.retired_.clear();
}

void StateMachine::Retire() {
  if (current_) retired_.push_back(std::move(current_));
}

void StateMachine::ChangeState(LogicState* newState) {
  if (!newState) return;
  std::unique_ptr<LogicState> owned(newState);
  Depth guard(*this);
  if (current_) current_->Exit();
  Retire();
  ++changes_;
  current_ = std::move(owned);
  // A nested change inside Enter moves current_ on, while retired_ keeps the state behind this
  // pointer alive.
  LogicState* entering = current_.get();
  entering->Enter();
}

void StateMachine::Update() {
  if (!current_) return;
  Depth guard(*this);
  current_->Update();
}

void StateMachine::Clear() {
  Depth guard(*this);
  if (current_) current_->Exit();
  Retire();
}

void StateMachine::Set_CurrentState(LogicState* state) {
  Depth guard(*this);
  Retire();
  current_.reset(state);
}

}  // namespace board
