// The analytics service's local stand-in: every event (with its parameters) and every crash-log
// line is journaled in the order sent, and appended to "analytics.jsonl" in the profile folder,
// as a device's analytics library queues what it will upload. An event counts as uploaded
// "latency" frames later; while "online" is false it waits, and goes when the setting returns.
// Push messaging hands a registration token to the handlers once they are set, and delivers each
// message the "push" setting sends (the token's value is never journaled).
//
// Settings: "online" true | false, "dependencies" "available" | "missing",
// "push" {"from", "title", "body", "data": {text: text}} (one message), "latency" in frames.
#pragma once

#include <functional>
#include <string>

#include "services/AnalyticsService.h"
#include "services/StandIn.h"

namespace services {

class LocalAnalytics : public AnalyticsService, public StandIn {
 public:
  // logPath: the file the journal is appended to; empty keeps it in memory only.
  explicit LocalAnalytics(const std::string& logPath);

  void LogEvent(const std::string& name, const Params& params) override;
  void CrashLogLine(const std::string& line) override;
  void CheckDependencies(std::function<void(bool available, const std::string& status)> done) override;
  void SetMessagingHandlers(std::function<void(const std::string& token)> onToken,
                            std::function<void(const PushMessage&)> onMessage) override;

  int uploaded() const { return uploaded_; }
  int queued() const { return queued_; }

 protected:
  void CheckSetting(const std::string& key, const engine::Json& value) const override;
  void ApplySetting(const std::string& key, const engine::Json& value) override;
  engine::Json State() const override;

 private:
  void Upload();
  bool online_ = true;
  bool dependencies_ = true;
  std::function<void(const PushMessage&)> onMessage_;
  int messages_ = 0;
  int queued_ = 0;
  int uploaded_ = 0;
};

}  // namespace services
