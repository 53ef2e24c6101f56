// A list of handlers bound at run time, as the interface's buttons, toggles and scroll views
// expose them. A handler may add or remove handlers (or destroy the control) while the event
// runs: invoking works on a copy, and handlers removed meanwhile are skipped.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Fn fn) {
    auto e = std::make_shared<Entry>(Entry{next_++, std::move(fn), true});
    entries_.push_back(e);
    return e->id;
  }
  void RemoveListener(int id) {
    for (auto& e : entries_)
      if (e->id == id) e->live = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](auto& e) { return e->id == id; }),
                   entries_.end());
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  size_t listenerCount() const { return entries_.size(); }

  void Invoke(Args... args) {
    auto copy = entries_;
    for (auto& e : copy)
      if (e->live && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    int id;
    Fn fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int next_ = 1;
};

}  // namespace engine::ui
