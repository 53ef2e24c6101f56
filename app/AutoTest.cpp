#include "app/AutoTest.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <vector>

#include "app/AutoPlay.h"
#include "editor/EditorAutoLog.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/ResourceLoader.h"
#include "services/BuildOptionManager.h"

extern char** environ;

namespace {

using editor::EditorAutoModeControll;

const editor::StageChallengeInfo* RecordOf(int stage) {
  for (const auto& info : EditorAutoModeControll::_isChallengeInfo)
    if (info._isStage == stage) return &info;
  return nullptr;
}

int PlaysRecorded(int stage) {
  const auto* info = RecordOf(stage);
  return info ? info->_isChallenge_Count : 0;
}

// The move limit of a stage file, read without the rest of the game's data.
int MoveLimitOf(int stage) {
  const auto text = engine::Resources::LoadText(foundation::ResourceLoaderBase::StageFileName(stage) + ".json");
  if (!text) return -1;
  const engine::Json j = engine::ParseJson(*text);
  const auto moves = j.is_object() ? j.find("moveCount") : j.end();
  return j.is_object() && moves != j.end() && moves->is_number_integer() ? moves->get<int>() : -1;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A running stage process and what it has printed so far.
struct Job {
  pid_t pid = -1;
  int fd = -1;
  int stage = 0;
  std::string printed;
  std::filesystem::path profile;
};

std::vector<std::string> StageArguments(const AppOptions& o, const std::string& self, int stage,
                                        const std::filesystem::path& profile, int plays, uint64_t seed) {
  std::vector<std::string> args = {self, "--headless", "--autotest-stage", std::to_string(stage),
                                   "--plays", std::to_string(plays), "--seed", std::to_string(seed),
                                   "--data-dir", profile.string()};
  if (!o.assetsDir.empty()) args.insert(args.end(), {"--assets", o.assetsDir});
  for (const std::string& more : o.moreAssetsDirs) args.insert(args.end(), {"--assets", more});
  if (!o.servicesFile.empty()) args.insert(args.end(), {"--services", o.servicesFile});
  return args;
}

bool Start(Job& job, const std::vector<std::string>& args) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int rc = posix_spawn(&job.pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    engine::Log::Error("auto test: stage ", job.stage, " could not be started (", std::strerror(rc), ")");
    return false;
  }
  job.fd = pipeFds[0];
  return true;
}

// The stage's line from what its process printed: the last JSON object line.
engine::Json StageLine(const Job& job, int status) {
  size_t end = job.printed.size();
  while (end > 0) {
    size_t begin = job.printed.rfind('\n', end - 1);
    begin = begin == std::string::npos ? 0 : begin + 1;
    const std::string line = job.printed.substr(begin, end - begin);
    if (!line.empty() && line.front() == '{') {
      engine::Json j = engine::ParseJson(line);
      if (j.is_object() && j.contains("stage")) return j;
    }
    if (begin == 0) break;
    end = begin - 1;
  }
  std::string why = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                         : "ended with code " + std::to_string(WEXITSTATUS(status));
  return engine::Json{{"stage", job.stage}, {"error", "the stage's process " + why + " without its line"}};
}

}  // namespace

int RunAutoTestStage(int stage, int plays, uint64_t seed, const std::string& folder, std::ostream& out) {
  const bool wasAuto = EditorAutoModeControll::_isAutoMode;
  const bool wasFull = EditorAutoModeControll::_isAutoFull;
  EditorAutoModeControll::_isAutoMode = true;
  EditorAutoModeControll::_isAutoFull = true;
  EditorAutoModeControll::_isChallengeInfo.clear();
  const auto wallStart = std::chrono::steady_clock::now();
  double gameSeconds = 0;
  for (int i = 0; i < plays; ++i) {
    const int before = PlaysRecorded(stage);
    AutoPlayResult r = PlayStageOnce(stage, seed + static_cast<uint64_t>(i));
    gameSeconds += r.gameSeconds;
    // A play the turn states did not record (a stall, a board given up) still counts, so the
    // test never waits on it.
    if (PlaysRecorded(stage) == before) {
      if (!r.cleared)
        engine::Log::Warning("auto test: stage ", stage, " play ", i, " ended without a record",
                             r.stalled ? " (stalled in " + r.stalledState + ")" : std::string(), "; counted as failed");
      EditorAutoModeControll::RecordPlay(stage, r.cleared, r.movesLeft);
    }
  }
  engine::Json line{{"stage", stage}, {"plays", 0}, {"clears", 0}, {"fails", 0}, {"moves_left", engine::Json::array()}};
  if (const auto* info = RecordOf(stage)) {
    line["plays"] = info->_isChallenge_Count;
    line["clears"] = info->_isClearCount;
    line["fails"] = info->_isChallenge_Count - info->_isClearCount;
    line["moves_left"] = info->RemainMoveCount;
  }
  line["game_seconds"] = gameSeconds;
  const bool written = editor::EditorAutoLog::TestJson(folder);
  if (!written) {
    line["file_error"] = editor::EditorAutoLog::FileName(EditorAutoModeControll::_isStartStage) + " could not be written";
    EditorAutoModeControll::_isChallengeInfo.clear();
  }
  line["wall_seconds"] = SecondsSince(wallStart);
  out << line.dump() << "\n";
  out.flush();
  EditorAutoModeControll::_isAutoMode = wasAuto;
  EditorAutoModeControll::_isAutoFull = wasFull;
  return written ? 0 : 1;
}

std::vector<int> StartOrder(std::vector<StageCost> stages) {
  // Unknown costs sort as the longest.
  auto key = [](const StageCost& c) { return c.moves < 0 ? std::numeric_limits<int>::max() : c.moves; };
  std::stable_sort(stages.begin(), stages.end(), [&key](const StageCost& a, const StageCost& b) {
    return key(a) != key(b) ? key(a) > key(b) : a.stage < b.stage;
  });
  std::vector<int> order;
  order.reserve(stages.size());
  for (const StageCost& c : stages) order.push_back(c.stage);
  return order;
}

int RunAutoTest(const AppOptions& o, const std::string& self, std::ostream& out) {
  namespace fs = std::filesystem;
  if (!o.assetsDir.empty()) engine::Resources::SetRoot(o.assetsDir);
  for (const std::string& more : o.moreAssetsDirs) engine::Resources::AddFolder(more);
  const int released = services::BuildOptionManager::releaseStage();
  int to = o.to > 0 ? o.to : released;
  if (to > released) {
    engine::Log::Warning("auto test: --to ", to, " is past the last released stage; the test stops at ", released);
    to = released;
  }
  const int plays = o.playsGiven ? o.plays : EditorAutoModeControll::TestCount;
  const uint64_t seed = o.seed.value_or(1);
  std::vector<StageCost> costs;
  for (int s = o.from; s <= to; ++s) costs.push_back({s, MoveLimitOf(s)});
  const std::vector<int> order = StartOrder(std::move(costs));
  std::deque<int> waiting(order.begin(), order.end());
  if (waiting.empty()) {
    out << engine::Json{{"summary", true}, {"stages", 0}, {"error", "no released stage from " + std::to_string(o.from)}}.dump()
        << "\n";
    return 1;
  }

  std::error_code ec;
  const fs::path profiles = fs::temp_directory_path(ec) / ("gq_autotest_" + std::to_string(::getpid()));
  fs::create_directories(profiles, ec);
  const auto wallStart = std::chrono::steady_clock::now();
  std::map<int, Job> running;  // by pipe
  int stages = 0, allPlays = 0, clears = 0;
  std::vector<int> broken;
  // Lines wait until every stage before theirs has reported.
  std::map<int, std::string> reported;
  int nextLine = o.from;
  auto report = [&](int stage, const engine::Json& line) {
    reported[stage] = line.dump();
    for (auto it = reported.begin(); it != reported.end() && it->first == nextLine; it = reported.erase(it), ++nextLine)
      out << it->second << "\n";
    out.flush();
  };
  auto finish = [&](Job& job) {
    ::close(job.fd);
    int status = 0;
    while (::waitpid(job.pid, &status, 0) < 0 && errno == EINTR) {
    }
    engine::Json line = StageLine(job, status);
    report(job.stage, line);
    ++stages;
    if (line.contains("error") || line.contains("file_error")) broken.push_back(job.stage);
    allPlays += line.value("plays", 0);
    clears += line.value("clears", 0);
    fs::remove_all(job.profile, ec);
  };
  while (!waiting.empty() || !running.empty()) {
    while (!waiting.empty() && static_cast<int>(running.size()) < o.jobs) {
      Job job;
      job.stage = waiting.front();
      waiting.pop_front();
      job.profile = profiles / std::to_string(job.stage);
      fs::create_directories(job.profile, ec);
      if (!Start(job, StageArguments(o, self, job.stage, job.profile, plays, seed))) {
        report(job.stage, engine::Json{{"stage", job.stage}, {"error", "could not be started"}});
        broken.push_back(job.stage);
        continue;
      }
      running[job.fd] = std::move(job);
    }
    if (running.empty()) continue;
    std::vector<pollfd> fds;
    for (auto& [fd, job] : running) fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      engine::Log::Error("auto test: waiting on the stage processes failed (", std::strerror(errno), ")");
      break;
    }
    for (const pollfd& p : fds) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Job& job = running[p.fd];
      char buffer[4096];
      const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
      if (n > 0) {
        job.printed.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      finish(job);
      running.erase(p.fd);
    }
  }
  for (auto& [fd, job] : running) finish(job);
  // After a failed wait some stages never reported: the rest still come out in order.
  for (const auto& [stage, line] : reported) out << line << "\n";
  fs::remove_all(profiles, ec);
  std::sort(broken.begin(), broken.end());
  out << engine::Json{{"summary", true},         {"from", o.from},  {"to", to},
                      {"stages", stages},        {"plays", allPlays}, {"clears", clears},
                      {"fails", allPlays - clears}, {"jobs", o.jobs}, {"broken_stages", broken},
                      {"wall_seconds", SecondsSince(wallStart)}}
             .dump()
      << "\n";
  return broken.empty() && stages == to - o.from + 1 ? 0 : 1;
}
