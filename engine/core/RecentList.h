// The newest entries of a record nobody may ever read: what a sound output played, which clips
// started, the haptic pulses. A dump or a test takes the list now and then; a long headless run
// never does, so the list keeps at least the newest `Keep` entries and drops the older ones in
// blocks (memory stays bounded and a push stays cheap).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T, size_t Keep>
class RecentList {
 public:
  static_assert(Keep > 0);

  void push_back(T item) {
    if (items_.size() >= 2 * Keep) items_.erase(items_.begin(), items_.end() - (Keep - 1));
    items_.push_back(std::move(item));
  }
  // Oldest first: at least the newest Keep entries, at most twice as many.
  const std::vector<T>& items() const { return items_; }
  // The entries, leaving the list empty.
  std::vector<T> take() {
    std::vector<T> out;
    out.swap(items_);
    return out;
  }
  void clear() { items_.clear(); }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T> items_;
};

}  // namespace engine
