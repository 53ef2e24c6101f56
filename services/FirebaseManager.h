// The analytics wrapper: every subsystem reports what the player does here, by event name, with
// or without text parameters, and appends short lines to the crash reporter's log. Once started
// on a service whose libraries are present it sends the login event and logs push messages. It is a header
// so that the board and the presentation can report without linking the services library: the
// analytics service below it is plugged in as a sink when the services start. Until then (and
// always, for the board's own dump) events are also kept in a short list the driver shows.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/AnalyticsService.h"

namespace services {

class FirebaseManager {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  using EventSink = std::function<void(const std::string& name, const Params& params)>;
  using CrashSink = std::function<void(const std::string& line)>;

  // The process-wide wrapper; started with the program, so it always exists.
  static FirebaseManager* GetInstance() {
    static FirebaseManager* instance = [] {
      auto* m = new FirebaseManager();
      // A test's fresh start forgets the previous test's events.
      engine::Runtime::AddResetHook([m] { m->Reset(); });
      return m;
    }();
    return instance;
  }

  void FirebaseLogEvent(const std::string& name) { Send(name, {}, name); }
  // The parameter form; the parameters travel with the event to the service.
  void FirebaseLogEvent(const std::string& name, const Params& params) {
    std::string text = name + "{";
    for (size_t i = 0; i < params.size(); ++i) text += (i ? "," : "") + params[i].first + "=" + params[i].second;
    Send(name, params, text + "}");
  }
  // One line for the crash reporter's log, which travels with the next crash report.
  void DebugLog(const std::string& line) {
    engine::CrashLog::Write(line);
    if (crashSink_) crashSink_(line);
  }

  // Checks the service's libraries; when present, the login event and the messaging handlers.
  void Init(AnalyticsService* service) {
    if (!service) return;
    service->CheckDependencies([this, service](bool available, const std::string& status) {
      if (!available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: ", status);
        return;
      }
      FirebaseLogEvent("login");
      service->SetMessagingHandlers([this](const std::string& token) { OnTokenReceived(token); },
                                    [this](const PushMessage& m) { OnMessageReceived(m); });
    });
  }
  // The token is a credential: only its arrival is logged.
  void OnTokenReceived(const std::string& token) {
    (void)token;
    engine::Log::Info("Received Registration Token");
  }
  void OnMessageReceived(const PushMessage& m) {
    engine::Log::Info("Received a new message from: ", m.from);
    if (m.hasNotification) {
      engine::Log::Info("title: ", m.title);
      engine::Log::Info("body: ", m.body);
    }
    if (!m.from.empty()) engine::Log::Info("from: ", m.from);
    if (!m.data.empty()) {
      engine::Log::Info("data:");
      for (const auto& [k, v] : m.data) engine::Log::Info("  ", k, ": ", v);
    }
  }

  // The analytics service that receives every later event; an empty sink unplugs it.
  void SetSinks(EventSink events, CrashSink crash) {
    eventSink_ = std::move(events);
    crashSink_ = std::move(crash);
  }

  // Every event sent since the last call, oldest first ("Name" or "Name{k=v,...}").
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    out.swap(pending_);
    return out;
  }
  const std::vector<std::string>& PeekEvents() const { return pending_; }
  void Reset() {
    pending_.clear();
    SetSinks(nullptr, nullptr);
  }

 private:
  static constexpr size_t kKept = 1000;  // nobody reading the list must not grow it for ever

  void Send(const std::string& name, const Params& params, std::string text) {
    engine::Log::Info("Analytics: ", text);
    if (pending_.size() >= kKept) pending_.erase(pending_.begin());
    pending_.push_back(std::move(text));
    if (eventSink_) eventSink_(name, params);
  }
  std::vector<std::string> pending_;
  EventSink eventSink_;
  CrashSink crashSink_;
};

}  // namespace services
