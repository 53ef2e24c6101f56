// A field that reads and assigns as the plain value it stands for and counts every change of
// value (one count per Tag, over all objects), so a pass that answered from a board it read once
// can tell whether any block's colour has moved since. A copy counts as a change: the
// new object's value was never seen.
#pragma once

namespace blocks {

template <class T, class Tag>
class WatchedValue {
 public:
  WatchedValue() = default;
  WatchedValue(T v) : v_(v) {}  // NOLINT: stands in for a plain field
  WatchedValue(const WatchedValue& other) : v_(other.v_) { ++changes_; }
  WatchedValue& operator=(const WatchedValue& other) { return *this = other.v_; }
  operator T() const { return v_; }  // NOLINT: reads as the plain field
  WatchedValue& operator=(T v) {
    if (!(v == v_)) {
      v_ = v;
      ++changes_;
    }
    return *this;
  }
  static unsigned long long Changes() { return changes_; }

 private:
  T v_{};
  static inline unsigned long long changes_ = 0;
};

}  // namespace blocks
