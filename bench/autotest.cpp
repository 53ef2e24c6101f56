// The batch auto-play test over every shipped stage, nine plays each, with one stage process at
// a time and then with eight side by side: on an eight-core machine eight jobs should finish at
// least six times sooner ("speedup"). Wall and CPU seconds (the batch and its stage processes)
// of each. Each run writes its statistics files into a scratch data folder. Run it on a quiet
// machine: other work on the cores lowers the figure.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

double ChildrenCpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Wall seconds of one whole run with `jobs` processes side by side (negative when it failed),
// and its CPU seconds.
double RunSeconds(const std::filesystem::path& work, int jobs, double* cpu) {
  const std::string cmd = "cd '" + work.string() + "' && " GQ_GAME_BINARY " --headless --autotest --assets '" GQ_SOURCE_DIR
                          "/assets' --data-dir '" + work.string() + "' --plays 9 --jobs " + std::to_string(jobs) + " >/dev/null 2>&1";
  const double cpuBefore = ChildrenCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  *cpu = ChildrenCpuSeconds() - cpuBefore;
  return wall;
}

void BM_AutoTestAllStages(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path work = fs::temp_directory_path() / ("gq_bench_autotest_" + std::to_string(::getpid()));
  fs::create_directories(work);
  double one = 0, eight = 0, oneCpu = 0, eightCpu = 0;
  for (auto _ : state) {
    one = RunSeconds(work, 1, &oneCpu);
    eight = RunSeconds(work, 8, &eightCpu);
    if (one < 0 || eight < 0) {
      state.SkipWithError("the auto test reported a broken stage");
      break;
    }
  }
  state.counters["jobs1_seconds"] = one;
  state.counters["jobs8_seconds"] = eight;
  state.counters["jobs1_cpu_seconds"] = oneCpu;
  state.counters["jobs8_cpu_seconds"] = eightCpu;
  state.counters["speedup"] = eight > 0 ? one / eight : 0;
  fs::remove_all(work);
}

BENCHMARK(BM_AutoTestAllStages)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
