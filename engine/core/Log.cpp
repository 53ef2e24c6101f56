/*
 * Keeps one process-wide log state behind a single mutex. A line written through Log is first
 * cleared of registered secrets, then counted, kept among the recent lines, echoed to stderr when
 * its level is high enough, and handed to the sinks. Crash lines are scrubbed with the same
 * secrets but go to their own buffer and reach neither the sinks nor the counts.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <unordered_set>

#include "engine/core/RecentList.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  // A run that never dumps (the auto-play) keeps only the newest lines.
  RecentList<std::string, 1000> recent;
  std::vector<std::string> secrets;
  std::map<int, std::function<void(LogLevel, const std::string&)>> sinks;
  int nextSink = 1;
  int errors = 0;
  int warnings = 0;
  LogLevel echo = LogLevel::Warning;
  std::deque<std::string> crash;
  std::unordered_set<std::string> once;
};

// Built on first use, so code that logs during static start-up finds it ready.
LogState& State() {
  static LogState s;
  return s;
}

std::string Scrub(const std::vector<std::string>& secrets, std::string line) {
  for (const auto& s : secrets) {
    if (s.empty()) continue;
    // The search resumes after the three stars just written: a secret "*" would otherwise match
    // its own replacement without end.
    for (size_t pos = line.find(s); pos != std::string::npos; pos = line.find(s, pos + 3)) line.replace(pos, s.size(), "***");
  }
  return line;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, const std::string& raw) {
  auto& s = State();
  std::vector<std::function<void(LogLevel, const std::string&)>> sinks;
  std::string line;
  {
    std::lock_guard lock(s.mutex);
    line = Scrub(s.secrets, raw);
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    s.recent.push_back(std::string("[") + LogLevelName(level) + "] " + line);
    if (level >= s.echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    // The sinks are copied under the lock and called after it is released, because the mutex is
    // not recursive: a sink that logs or removes itself would otherwise deadlock.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  for (auto& sink : sinks) sink(level, line);
}

// True only for a line not seen before. Once 10000 lines are held the answer is false for new ones
// too, so WarningOnce then stays silent.
bool Log::FirstTime(const std::string& line) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Bounded: a value that changes every frame would otherwise grow the set without end.
  if (s.once.size() >= 10000) return false;
  return s.once.insert(line).second;
}

std::vector<std::string> Log::TakeRecent() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.recent.take();
}

std::vector<std::string> Log::PeekRecent() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.recent.items();
}

int Log::ErrorCount() { std::lock_guard lock(State().mutex); return State().errors; }
int Log::WarningCount() { std::lock_guard lock(State().mutex); return State().warnings; }
void Log::ResetCounts() {
  std::lock_guard lock(State().mutex);
  State().errors = 0;
  State().warnings = 0;
}
void Log::SetEchoLevel(LogLevel level) { std::lock_guard lock(State().mutex); State().echo = level; }
void Log::AddSecret(const std::string& secret) {
  std::lock_guard lock(State().mutex);
  if (!secret.empty()) State().secrets.push_back(secret);
}
std::string Log::Scrubbed(const std::string& text) {
  std::lock_guard lock(State().mutex);
  return Scrub(State().secrets, text);
}
void Log::ClearSecrets() { std::lock_guard lock(State().mutex); State().secrets.clear(); }
int Log::AddSink(std::function<void(LogLevel, const std::string&)> sink) {
  std::lock_guard lock(State().mutex);
  // Ids count up from 1 and are not reused, so a late RemoveSink cannot drop a newer sink.
  int id = State().nextSink++;
  State().sinks[id] = std::move(sink);
  return id;
}
void Log::RemoveSink(int id) { std::lock_guard lock(State().mutex); State().sinks.erase(id); }

void CrashLog::Write(const std::string& line) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.crash.push_back(Scrub(s.secrets, line));
  // Holds the newest 500 lines; the 501st pushes out the oldest.
  if (s.crash.size() > 500) s.crash.pop_front();
}
std::vector<std::string> CrashLog::Lines() {
  std::lock_guard lock(State().mutex);
  return {State().crash.begin(), State().crash.end()};
}
void CrashLog::Clear() { std::lock_guard lock(State().mutex); State().crash.clear(); }

}  // namespace engine
