#include "app/AutoTest.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <streambuf>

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
#include "app/GameSetup.h"
#include "editor/EditorAutoLog.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/ResourceLoader.h"
#include "services/BuildOptionManager.h"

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
  std::chrono::steady_clock::time_point heard;  // its last output
  bool stopped = false;                          // killed for ending no play in time
};

// Straight to a pipe, unbuffered: the parent hears each line as it is written.
class FdBuf : public std::streambuf {
 public:
  explicit FdBuf(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = 0;
    while (done < n) {
      const ssize_t w = ::write(fd_, s + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      done += w;
    }
    return done;
  }

 private:
  int fd_;
};

// Forks the stage's process. The child plays from the state this process holds and never
// returns here.
bool Start(Job& job, const std::map<int, Job>& running, const AutoTestStageRun& run, int plays, uint64_t seed) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  // What is buffered here must not be written twice, once by the child.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    engine::Log::Error("auto test: stage ", job.stage, " could not be started (", std::strerror(errno), ")");
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(pipeFds[0]);
    for (const auto& [fd, other] : running) ::close(fd);
    int code = 3;
    {
      FdBuf buf(pipeFds[1]);
      std::ostream out(&buf);
      try {
        code = run(job.stage, plays, seed, out, [&out](int play) { out << "{\"played\":" << play << "}\n"; });
      } catch (const std::exception& e) {
        engine::Log::Error("auto test: stage ", job.stage, " stopped: ", e.what());
      } catch (...) {
        engine::Log::Error("auto test: stage ", job.stage, " stopped by an unknown exception");
      }
      out.flush();
    }
    std::fflush(nullptr);
    // The game's teardown is the parent's business; the stage is done.
    ::_exit(code);
  }
  ::close(pipeFds[1]);
  job.pid = pid;
  job.fd = pipeFds[0];
  job.heard = std::chrono::steady_clock::now();
  return true;
}

// The stage's line from what its process printed: the last JSON object line naming the stage.
// A process that did not end by itself in good order fails its stage, line or not: only a file
// that could not be written (said in the line) may end it with a code.
engine::Json StageLine(const Job& job, int status, double timeout) {
  const std::string why = job.stopped ? "ended no play in " + std::to_string(static_cast<int>(timeout)) + " s and was stopped"
                          : WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                                : "ended with code " + std::to_string(WEXITSTATUS(status));
  const bool clean = !job.stopped && WIFEXITED(status);
  size_t end = job.printed.size();
  while (end > 0) {
    size_t begin = job.printed.rfind('\n', end - 1);
    begin = begin == std::string::npos ? 0 : begin + 1;
    const std::string line = job.printed.substr(begin, end - begin);
    if (!line.empty() && line.front() == '{') {
      engine::Json j = engine::ParseJson(line);
      if (j.is_object() && j.contains("stage")) {
        if (!clean || (WEXITSTATUS(status) != 0 && !j.contains("file_error")))
          j["error"] = "the stage's process " + why + " after its line";
        return j;
      }
    }
    if (begin == 0) break;
    end = begin - 1;
  }
  return engine::Json{{"stage", job.stage}, {"error", "the stage's process " + why + " without its line"}};
}

}  // namespace

int RunAutoTestStage(int stage, int plays, uint64_t seed, const std::string& folder, std::ostream& out,
                     const std::function<void(int play)>& played) {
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
    if (played) played(i);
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

int RunAutoTest(const AppOptions& o, const AutoTestStageRun& run, std::ostream& out) {
  using Clock = std::chrono::steady_clock;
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

  const auto wallStart = Clock::now();
  const auto quiet = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.stageTimeout));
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
    engine::Json line = StageLine(job, status, o.stageTimeout);
    report(job.stage, line);
    ++stages;
    if (line.contains("error") || line.contains("file_error")) broken.push_back(job.stage);
    allPlays += line.value("plays", 0);
    clears += line.value("clears", 0);
  };
  while (!waiting.empty() || !running.empty()) {
    while (!waiting.empty() && static_cast<int>(running.size()) < o.jobs) {
      Job job;
      job.stage = waiting.front();
      waiting.pop_front();
      if (!Start(job, running, run, plays, seed)) {
        report(job.stage, engine::Json{{"stage", job.stage}, {"error", "could not be started"}});
        broken.push_back(job.stage);
        continue;
      }
      running[job.fd] = std::move(job);
    }
    if (running.empty()) continue;
    // A process silent past its time is stopped; it then reads as ended.
    auto now = Clock::now();
    Clock::time_point nextDeadline = Clock::time_point::max();
    for (auto& [fd, job] : running) {
      if (!job.stopped && now - job.heard >= quiet) {
        engine::Log::Error("auto test: stage ", job.stage, " ended no play in ", o.stageTimeout, " s; its process is stopped");
        ::kill(job.pid, SIGKILL);
        job.stopped = true;
      }
      if (!job.stopped) nextDeadline = std::min(nextDeadline, job.heard + quiet);
    }
    int waitMs = -1;
    if (nextDeadline != Clock::time_point::max())
      waitMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(nextDeadline - now).count()) + 1;
    std::vector<pollfd> fds;
    for (auto& [fd, job] : running) fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), waitMs) < 0) {
      if (errno == EINTR) continue;
      engine::Log::Error("auto test: waiting on the stage processes failed (", std::strerror(errno), ")");
      break;
    }
    now = Clock::now();
    for (const pollfd& p : fds) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Job& job = running[p.fd];
      char buffer[4096];
      const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
      if (n > 0) {
        job.printed.append(buffer, static_cast<size_t>(n));
        job.heard = now;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      finish(job);
      running.erase(p.fd);
    }
  }
  for (auto& [fd, job] : running) {
    if (!job.stopped) ::kill(job.pid, SIGKILL);
    job.stopped = true;
    finish(job);
  }
  // After a failed wait some stages never reported: the rest still come out in order.
  for (const auto& [stage, line] : reported) out << line << "\n";
  std::sort(broken.begin(), broken.end());
  out << engine::Json{{"summary", true},         {"from", o.from},  {"to", to},
                      {"stages", stages},        {"plays", allPlays}, {"clears", clears},
                      {"fails", allPlays - clears}, {"jobs", o.jobs}, {"broken_stages", broken},
                      {"wall_seconds", SecondsSince(wallStart)}}
             .dump()
      << "\n";
  return broken.empty() && stages == to - o.from + 1 ? 0 : 1;
}

int RunAutoTestBatch(const AppOptions& o) {
  namespace fs = std::filesystem;
  // The statistics files go where the player's profile would be kept; the profile itself is
  // not opened.
  const fs::path folder = o.dataDir.empty() ? fs::path(engine::KeyValueStore::DefaultPath()).parent_path() : fs::path(o.dataDir);
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Every stage starts from a new install's player state, in memory; what the services' stand-ins
  // journal beside it goes to a scratch folder.
  const fs::path scratch = fs::temp_directory_path(ec) / ("gq_autotest_" + std::to_string(::getpid()));
  fs::create_directories(scratch, ec);
  AppOptions setUp = o;
  setUp.dataDir = scratch.string();
  int code = 2;
  if (SetUpGameForStageProcesses(setUp)) {
    const std::string files = folder.string();
    code = RunAutoTest(
        o,
        [files](int stage, int plays, uint64_t seed, std::ostream& out, const std::function<void(int)>& played) {
          return RunAutoTestStage(stage, plays, seed, files, out, played);
        },
        std::cout);
  }
  fs::remove_all(scratch, ec);
  return code;
}
