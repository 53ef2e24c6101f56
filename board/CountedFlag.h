// A yes/no field that keeps count of how many live objects hold it set (one count per Tag), so a
// pass that would clear it, or look for it, on every cell can tell at once that no cell has it.
// It reads and assigns as the plain bool it stands for.
#pragma once

namespace board {

template <class Tag>
class CountedFlag {
 public:
  CountedFlag() = default;
  CountedFlag(const CountedFlag& other) : on_(other.on_) {
    if (on_) ++set_;
  }
  CountedFlag& operator=(const CountedFlag& other) { return *this = other.on_; }
  ~CountedFlag() {
    if (on_) --set_;
  }
  operator bool() const { return on_; }  // NOLINT: reads as the plain flag it stands for
  CountedFlag& operator=(bool on) {
    if (on != on_) set_ += on ? 1 : -1;
    on_ = on;
    return *this;
  }
  // How many live objects hold the flag set.
  static long long SetCount() { return set_; }

 private:
  bool on_ = false;
  static inline long long set_ = 0;
};

}  // namespace board
