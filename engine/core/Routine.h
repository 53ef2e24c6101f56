// Routines: long actions written as straight-line code that waits (a frame, some seconds, the
// end of the frame, a condition, another routine) and is resumed by the runtime frame by frame.
// A routine is owned by the component that started it and dies with it.
//
//   Routine Blink() { for (;;) { Flip(); co_await WaitSeconds(0.5f); } }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Routine;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While, Child };

struct RoutineWait {
  // Kind and frame side by side: the routine pass reads both of every routine it looks at.
  WaitKind kind = WaitKind::None;
  uint64_t setFrame = 0;
  double until = 0;  // for seconds
  uint64_t child = 0;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    uint64_t id = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine starts it under the same owner and resumes the caller when it ends.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle h_{};
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Resume once the scaled game time has advanced by s seconds (at least one frame later).
detail::WaitAwaiter WaitSeconds(float s);
detail::WaitAwaiter WaitSecondsRealtime(float s);
// Resume at the end of this frame, after late update and before deferred destroys.
detail::WaitAwaiter WaitEndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> pred);
detail::WaitAwaiter WaitWhile(std::function<bool()> pred);

}  // namespace engine
