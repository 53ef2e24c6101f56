#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
RoutineWait Wait(WaitKind kind) {
  RoutineWait w;
  w.kind = kind;
  return w;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: ", e.what());
  } catch (...) {
    Log::Error("routine ended by an exception");
  }
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& rt = Runtime::Get();
  // Written in place, field by field: the awaiter is not read again, and only a condition has a
  // predicate to hand over (the resume emptied the last one).
  RoutineWait& w = h.promise().wait;
  w.kind = wait.kind;
  w.until = wait.until;
  if (wait.kind == WaitKind::Seconds) w.until = rt.time + wait.until;
  if (wait.kind == WaitKind::SecondsRealtime) w.until = rt.unscaledTime + wait.until;
  if (wait.predicate || w.predicate) w.predicate = std::move(wait.predicate);
  w.child = wait.child;
  w.setFrame = rt.frameCount();
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  auto& rt = Runtime::Get();
  uint64_t parentId = parent.promise().id;
  Component* owner = rt.RoutineOwner(parentId);
  // The child runs at once; only when it is still going does the parent start waiting for it.
  RoutineHandle child = rt.StartChildRoutine(owner, std::move(this->child), parentId);
  if (!child || !rt.IsRoutineRunning(child)) return false;
  parent.promise().wait = Wait(WaitKind::Child);
  parent.promise().wait.setFrame = rt.frameCount();
  return true;
}

detail::WaitAwaiter NextFrame() { return {Wait(WaitKind::NextFrame)}; }
detail::WaitAwaiter WaitSeconds(float s) {
  RoutineWait w = Wait(WaitKind::Seconds);
  w.until = static_cast<double>(s);
  return {std::move(w)};
}
detail::WaitAwaiter WaitSecondsRealtime(float s) {
  RoutineWait w = Wait(WaitKind::SecondsRealtime);
  w.until = static_cast<double>(s);
  return {std::move(w)};
}
detail::WaitAwaiter WaitEndOfFrame() { return {Wait(WaitKind::EndOfFrame)}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
  RoutineWait w = Wait(WaitKind::Until);
  w.predicate = std::move(pred);
  return {std::move(w)};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
  RoutineWait w = Wait(WaitKind::While);
  w.predicate = std::move(pred);
  return {std::move(w)};
}

}  // namespace engine
