// The analytics and crash-report service as the game sees it: named events with text
// parameters (none for most), and lines for the crash reporter's log, which answer nothing; a
// check that its libraries are present; and push messaging, which hands over a registration
// token and the messages that arrive. The local stand-in (LocalAnalytics) sits behind it and the
// analytics wrapper feeds it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct PushMessage {
  std::string from;
  bool hasNotification = false;
  std::string title;
  std::string body;
  std::vector<std::pair<std::string, std::string>> data;
};

class AnalyticsService {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(const std::string& name, const Params& params) = 0;
  virtual void CrashLogLine(const std::string& line) = 0;
  // Answers later whether the libraries are there, with their status in words.
  virtual void CheckDependencies(std::function<void(bool available, const std::string& status)> done) = 0;
  // From now on the token (once) and every arriving message go to these.
  virtual void SetMessagingHandlers(std::function<void(const std::string& token)> onToken,
                                    std::function<void(const PushMessage&)> onMessage) = 0;
};

}  // namespace services
