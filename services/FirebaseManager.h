// The analytics sink: every subsystem reports progress here by event name. Until an analytics
// service is wired in, events go to the log and into a list that the driver's dump shows, so a
// scripted run can check what a device would have sent. Header-only, like the build options, so
// that the board can report without linking the services library.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace services {

class FirebaseManager {
 public:
  // The process-wide sink; started with the program, so it always exists.
  static FirebaseManager* GetInstance() {
    static FirebaseManager* instance = [] {
      auto* m = new FirebaseManager();
      // A test's fresh start forgets the previous test's events.
      engine::Runtime::AddResetHook([m] { m->Reset(); });
      return m;
    }();
    return instance;
  }

  void FirebaseLogEvent(const std::string& name) { Record(name); }
  // Events with parameters, sent straight to the service by their few senders.
  void FirebaseLogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) {
    std::string text = name + "{";
    for (size_t i = 0; i < params.size(); ++i) text += (i ? "," : "") + params[i].first + "=" + params[i].second;
    Record(text + "}");
  }

  // Every event sent since the last call, oldest first ("Name" or "Name{k=v,...}").
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    out.swap(pending_);
    return out;
  }
  const std::vector<std::string>& PeekEvents() const { return pending_; }
  void Reset() { pending_.clear(); }

 private:
  static constexpr size_t kKept = 1000;  // nobody reading the list must not grow it for ever

  void Record(std::string text) {
    engine::Log::Info("Analytics: ", text);
    if (pending_.size() >= kKept) pending_.erase(pending_.begin());
    pending_.push_back(std::move(text));
  }
  std::vector<std::string> pending_;
};

}  // namespace services
