// The engine log: every subsystem writes here instead of stdout so that tests and the scripted
// driver can read what happened ("lines since the last dump"), and so that secrets can be kept
// out of every line in one place. A separate crash-log buffer mirrors the lines that a crash
// reporter would receive.
#pragma once

#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  static void Write(LogLevel level, const std::string& line);
  template <class... A> static void Debug(const A&... a) { Write(LogLevel::Debug, Join(a...)); }
  template <class... A> static void Info(const A&... a) { Write(LogLevel::Info, Join(a...)); }
  template <class... A> static void Warning(const A&... a) { Write(LogLevel::Warning, Join(a...)); }
  template <class... A> static void Error(const A&... a) { Write(LogLevel::Error, Join(a...)); }
  // A warning about a value read again every frame (a stored date, a setting): each distinct line
  // is written once a run, so the log keeps one trace instead of thousands.
  template <class... A> static void WarningOnce(const A&... a) {
    std::string line = Join(a...);
    if (FirstTime(line)) Write(LogLevel::Warning, line);
  }
  static bool FirstTime(const std::string& line);

  // Lines written since the previous call, each "[level] text" (the newest 1,000 at least);
  // clears the buffer.
  static std::vector<std::string> TakeRecent();
  static std::vector<std::string> PeekRecent();
  // Count of warnings and errors since start (tests assert a clean load with it).
  static int ErrorCount();
  static int WarningCount();
  static void ResetCounts();
  // Lines at or above this level are echoed to stderr (never stdout: the driver owns stdout).
  static void SetEchoLevel(LogLevel level);
  // Replaces every occurrence of a secret in all later lines by "***".
  static void AddSecret(const std::string& secret);
  static void ClearSecrets();
  // The text with every registered secret replaced, for records kept outside the log.
  static std::string Scrubbed(const std::string& text);
  // Extra sinks, e.g. the analytics log file.
  static int AddSink(std::function<void(LogLevel, const std::string&)> sink);
  static void RemoveSink(int id);

  template <class... A> static std::string Join(const A&... a) {
    std::ostringstream os;
    (os << ... << a);
    return os.str();
  }
};

// The crash reporter's log: short lines about scene changes, stage starts, popups and ads.
class CrashLog {
 public:
  static void Write(const std::string& line);
  static std::vector<std::string> Lines();
  static void Clear();
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
