// Start-up: the CPU time of a whole game process that auto-plays one play of stage 1 and ends
// (the unit of the batch auto-play test, which starts one such process a stage), and of the
// game's set-up alone in this process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

double ChildrenCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void BM_ProcessOnePlayOfStage1(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("gq_bench_startup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string cmd = GQ_GAME_BINARY " --headless --autoplay --stage 1 --plays 1 --seed 1 --assets '" GQ_SOURCE_DIR
                          "/assets' --data-dir '" + dir.string() + "' >/dev/null 2>&1";
  double cpu = 0;
  int runs = 0;
  for (auto _ : state) {
    const double before = ChildrenCpuSeconds();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("the game process failed");
      break;
    }
    cpu += ChildrenCpuSeconds() - before;
    ++runs;
  }
  state.counters["cpu_ms"] = runs ? cpu / runs * 1000 : 0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessOnePlayOfStage1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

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
