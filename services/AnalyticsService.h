// The analytics and crash-report service as the game sees it: named events with text
// parameters (none for most), and lines for the crash reporter's log. It answers nothing. The
// local stand-in (LocalAnalytics) sits behind it and the analytics wrapper feeds it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace services {

class AnalyticsService {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(const std::string& name, const Params& params) = 0;
  virtual void CrashLogLine(const std::string& line) = 0;
};

}  // namespace services
