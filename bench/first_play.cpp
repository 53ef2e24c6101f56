// The first play of a stage in a fresh process against its fifth: each stage is played five
// times from one seed in a process forked from a started game that has played nothing yet, set up
// as the batch auto-play test sets up its stage processes (on one profile file the forks would
// each find the saves of the ones before), and the first play's speed (game seconds per wall
// second) is compared with the fifth's ("first_speed_vs_fifth", 1.0 = no cold cost). The game
// keeps its refill timer from one play to the next, so a later play from the same seed is
// another play (stage 45's first lasts 22.1 game seconds, the others 20.6); each play here starts
// with the timer where a fresh process has it, so that the five are the same play and only the
// cold start differs. Pinned to one idle core (taskset -c N); each stage is forked several
// times and its best first and best fifth count, so that a passing load elsewhere does not. On
// a busy machine the wall figures mean little: the speeds per second of the process's own CPU
// time ("cpu") are given beside them, and the page faults of the first and the fifth play.
// Under callgrind (valgrind --tool=callgrind
// --collect-atstart=no --toggle-collect='PlayStageOnce*' ... --benchmark_filter=/39/) each
// stage is forked once and every play is dumped on its own ("play 1" ... "play 5"), so that what
// the first play pays once shows as the difference between the first dump and the fifth.
//
// What the first play pays is memory out of cache, not work: it runs about as many instructions
// as the fifth (stage 39: 14.11M against 14.18M; the fifth also tears down the fourth's scene).
// A stage process readies its memory by having the kernel copy its parent's pages (about 12 MB,
// 7 ms), and those copies reach the play out of the core's cache: the set-up's new objects land
// in freed blocks whose lines must be fetched, the allocator walks free lists through them, and
// the play's code is met for the first time on that core. The simulation cannot see the
// kernel's copies, so under callgrind the stage process first reads through more memory than
// any cache holds; with --cache-sim=yes (and --LL= the size of one core's level 2) the first
// dump's extra misses then show where the cold start goes (stage 39: about 12k lines more than
// the fifth: 5.7k writes to new objects, 4.4k instruction fetches and 2.1k reads, most of those
// in the allocator's free lists).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AutoPlay.h"
#include "bench/HeadlessGame.h"
#include "board/DropLogic.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessMemory.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#ifndef RUNNING_ON_VALGRIND
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

constexpr int kPlays = 5;
constexpr uint64_t kSeed = 7;
constexpr int kForks = 7;

struct Times {
  double first = 0;  // wall seconds
  double fifth = 0;
  double firstCpu = 0;  // CPU seconds of the process (page faults included)
  double fifthCpu = 0;
  double firstGame = 0;
  double fifthGame = 0;
  long firstFaults = 0;  // page faults during the play (first touches and copies on write)
  long fifthFaults = 0;
  double FirstSpeed() const { return first > 0 ? firstGame / first : 0; }
  double FifthSpeed() const { return fifth > 0 ? fifthGame / fifth : 0; }
  double FirstCpuSpeed() const { return firstCpu > 0 ? firstGame / firstCpu : 0; }
  double FifthCpuSpeed() const { return fifthCpu > 0 ? fifthGame / fifthCpu : 0; }
};

long PageFaults() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One fresh process: the same play five times; the wall seconds of the first and the fifth.
bool PlayInChild(int stage, Times& out) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    editor::EditorAutoModeControll::_isAutoMode = true;
    // A fresh process readies its memory at start; a forked one shares its parent's pages until
    // it writes them, so it readies its own here, before the clock starts.
    engine::ProcessMemory::Ready();
    if (RUNNING_ON_VALGRIND) {
      // Leaves the simulated caches as the kernel's copies leave the real ones: holding nothing
      // the play needs.
      std::vector<unsigned char> past(size_t{96} << 20, 1);
      volatile unsigned sum = 0;
      for (size_t i = 0; i < past.size(); i += 64) sum = sum + past[i];
    }
    double wall[kPlays] = {}, cpu[kPlays] = {}, game[kPlays] = {};
    long faults[kPlays] = {};
    for (int i = 0; i < kPlays; ++i) {
      if (RUNNING_ON_VALGRIND) CALLGRIND_ZERO_STATS;
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = CpuSeconds();
      const long f0 = PageFaults();
      board::LogicStates::DropLogic::createTime = 0;
      game[i] = PlayStageOnce(stage, kSeed).gameSeconds;
      faults[i] = PageFaults() - f0;
      cpu[i] = CpuSeconds() - c0;
      wall[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (RUNNING_ON_VALGRIND) {
        const std::string name = "play " + std::to_string(i + 1);
        CALLGRIND_DUMP_STATS_AT(name.c_str());
      }
    }
    const Times t{wall[0], wall[kPlays - 1], cpu[0], cpu[kPlays - 1], game[0], game[kPlays - 1], faults[0], faults[kPlays - 1]};
    const bool ok = ::write(fds[1], &t, sizeof t) == static_cast<ssize_t>(sizeof t);
    ::_exit(ok ? 0 : 1);
  }
  ::close(fds[1]);
  const bool ok = ::read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_FirstPlay(benchmark::State& state) {
  HeadlessGame::StartOnce("gq_bench_first_play", true);
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  const int stage = static_cast<int>(state.range(0));
  double first = 0, fifth = 0, firstCpu = 0, fifthCpu = 0;
  long firstFaults = 0, fifthFaults = 0;
  for (auto _ : state) {
    const int forks = RUNNING_ON_VALGRIND ? 1 : kForks;
    for (int f = 0; f < forks; ++f) {
      Times t;
      if (!PlayInChild(stage, t)) {
        state.SkipWithError("the stage process failed");
        return;
      }
      first = std::max(first, t.FirstSpeed());
      fifth = std::max(fifth, t.FifthSpeed());
      firstCpu = std::max(firstCpu, t.FirstCpuSpeed());
      fifthCpu = std::max(fifthCpu, t.FifthCpuSpeed());
      firstFaults = f == 0 ? t.firstFaults : std::min(firstFaults, t.firstFaults);
      fifthFaults = f == 0 ? t.fifthFaults : std::min(fifthFaults, t.fifthFaults);
    }
  }
  state.counters["first_x_real"] = first;
  state.counters["fifth_x_real"] = fifth;
  state.counters["first_speed_vs_fifth"] = fifth > 0 ? first / fifth : 0;
  state.counters["cpu_first_vs_fifth"] = fifthCpu > 0 ? firstCpu / fifthCpu : 0;
  state.counters["first_faults"] = static_cast<double>(firstFaults);
  state.counters["fifth_faults"] = static_cast<double>(fifthFaults);
}

}  // namespace

BENCHMARK(BM_FirstPlay)->Arg(1)->Arg(14)->Arg(39)->Arg(45)->Arg(60)->Arg(66)->Arg(74)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
