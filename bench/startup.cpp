// Start-up: the CPU time of a whole game process that auto-plays one play of stage 1 and ends;
// of a stage of the batch auto-play test, forked from its one set-up game, against the same
// stage in a process of its own; and of the game's set-up alone in this process. The
// process is started directly, not through a shell, so that only the game's own user and system
// time (with its stage processes') is counted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace {

// User plus system milliseconds of one run of the game with `args`; negative when it failed.
double RunGameProcess(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0)
    if (errno != EINTR) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

void BM_ProcessOnePlayOfStage1(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gq_bench_startup_" + std::to_string(::getpid()));
  std::vector<double> cpu;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const double ms = RunGameProcess({GQ_GAME_BINARY, "--headless", "--autoplay", "--stage", "1", "--plays", "1", "--seed",
                                      "7", "--assets", GQ_SOURCE_DIR "/assets", "--data-dir", dir.string()});
    if (ms < 0) {
      state.SkipWithError("the game process failed");
      break;
    }
    cpu.push_back(ms);
  }
  fs::remove_all(dir);
  if (cpu.empty()) return;
  std::sort(cpu.begin(), cpu.end());
  double sum = 0;
  for (double ms : cpu) sum += ms;
  state.counters["cpu_ms"] = sum / static_cast<double>(cpu.size());
  state.counters["cpu_ms_median"] = cpu[cpu.size() / 2];
  state.counters["cpu_ms_min"] = cpu.front();
}
BENCHMARK(BM_ProcessOnePlayOfStage1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Stages 1-20, one play each, the batch's way (forked from one set-up game) and each in a new
// process of its own (as the batch ran them before): CPU milliseconds a stage.
constexpr int kBatchStages = 20;

void ReportPerStage(benchmark::State& state, std::vector<double> cpu) {
  if (cpu.empty()) return;
  std::sort(cpu.begin(), cpu.end());
  state.counters["cpu_ms_per_stage_median"] = cpu[cpu.size() / 2] / kBatchStages;
  state.counters["cpu_ms_per_stage_min"] = cpu.front() / kBatchStages;
}

void BM_BatchStagesForked(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gq_bench_batch_" + std::to_string(::getpid()));
  std::vector<double> cpu;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const double ms = RunGameProcess({GQ_GAME_BINARY, "--headless", "--autotest", "--from", "1", "--to",
                                      std::to_string(kBatchStages), "--plays", "1", "--jobs", "1", "--assets",
                                      GQ_SOURCE_DIR "/assets", "--data-dir", dir.string()});
    if (ms < 0) {
      state.SkipWithError("the batch failed");
      break;
    }
    cpu.push_back(ms);
  }
  fs::remove_all(dir);
  ReportPerStage(state, cpu);
}
BENCHMARK(BM_BatchStagesForked)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BatchStagesInProcessesOfTheirOwn(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gq_bench_stages_" + std::to_string(::getpid()));
  std::vector<double> cpu;
  for (auto _ : state) {
    double sum = 0;
    for (int stage = 1; stage <= kBatchStages && sum >= 0; ++stage) {
      fs::remove_all(dir);
      fs::create_directories(dir);
      const double ms = RunGameProcess({GQ_GAME_BINARY, "--headless", "--autotest-stage", std::to_string(stage), "--plays", "1",
                                        "--seed", "1", "--assets", GQ_SOURCE_DIR "/assets", "--data-dir", dir.string()});
      sum = ms < 0 ? -1 : sum + ms;
    }
    if (sum < 0) {
      state.SkipWithError("a stage process failed");
      break;
    }
    cpu.push_back(sum);
  }
  fs::remove_all(dir);
  ReportPerStage(state, cpu);
}
BENCHMARK(BM_BatchStagesInProcessesOfTheirOwn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The set-up the executable runs before its first frame: player state, game data, scenes.
void BM_GameSetUp(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("gq_bench_setup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  for (auto _ : state) {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.assetsDir = GQ_SOURCE_DIR "/assets";
    benchmark::DoNotOptimize(SetUpGame(o));
  }
  engine::Runtime::Reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameSetUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
